#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/platform/gdi/surface.h"

namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// Decodes with libpng's simplified reader, independently of the encoder.
Decoded decode(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return Decoded{};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

platform::Surface pattern(int w, int h) {
  platform::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set_pixel(x, y, RGB(x * 7, y * 13, (x * y) & 255));
  return s;
}

void expect_area(const Decoded& d, const platform::Surface& s, const platform::Rect& area) {
  ASSERT_EQ(d.width, area.w);
  ASSERT_EQ(d.height, area.h);
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x) {
      const std::uint8_t* p = &d.rgb[(static_cast<std::size_t>(y) * area.w + x) * 3];
      ASSERT_EQ(RGB(p[0], p[1], p[2]), s.get_pixel(area.x + x, area.y + y)) << x << "," << y;
    }
}

TEST(PngTest, AreasDecodeToTheSurfacesPixels) {
  const platform::Surface s = pattern(37, 23);
  struct Case {
    platform::Rect area, expected;
    int level;
  } cases[] = {
      {{0, 0, 37, 23}, {0, 0, 37, 23}, 1},
      {{5, 3, 10, 7}, {5, 3, 10, 7}, 6},
      {{30, 20, 50, 50}, {30, 20, 7, 3}, 9},  // clipped to the surface
      {{-5, -5, 6, 6}, {0, 0, 1, 1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.area.x << "," << c.area.y);
    expect_area(decode(platform::encode_png(s, c.area, c.level)), s, c.expected);
  }
  EXPECT_TRUE(platform::encode_png(s, platform::Rect{40, 0, 5, 5}).empty());
}

TEST(PngTest, FileHoldsTheWholeSurface) {
  const platform::Surface s = pattern(16, 9);
  const auto path = std::filesystem::temp_directory_path() / "tunwel_gdi_png_test.png";
  ASSERT_TRUE(platform::write_png_file(s, path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  expect_area(decode(bytes), s, platform::Rect{0, 0, 16, 9});
  std::filesystem::remove(path);
  EXPECT_FALSE(platform::write_png_file(s, "/nonexistent-dir/x.png"));
}

// A palette of n colours over an odd-sized image, so that packed rows of 1,
// 2 and 4 bits end inside a byte; decoded, every pixel is its entry's colour.
TEST(PngTest, PaletteImagesDecodeToTheirColoursAtEveryDepth) {
  constexpr int w = 7, h = 5;
  for (int n : {1, 2, 3, 4, 5, 16, 17, 255, 256}) {
    SCOPED_TRACE(::testing::Message() << n << " colours");
    std::vector<std::uint8_t> palette, indices;
    for (int i = 0; i < n; ++i)
      palette.insert(palette.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    for (int i = 0; i < w * h; ++i) indices.push_back(static_cast<std::uint8_t>((i * 5) % n));
    const Decoded d =
        decode(platform::encode_png_palette(indices.data(), w, h, palette.data(), n, 6));
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    for (int i = 0; i < w * h; ++i)
      ASSERT_TRUE(std::equal(d.rgb.begin() + 3 * i, d.rgb.begin() + 3 * i + 3,
                             palette.begin() + 3 * indices[static_cast<std::size_t>(i)]))
          << "pixel " << i;
  }
  const std::uint8_t index = 0, colour[3] = {};
  EXPECT_TRUE(platform::encode_png_palette(&index, 1, 1, colour, 0, 1).empty());
  EXPECT_TRUE(platform::encode_png_palette(&index, 1, 1, colour, 257, 1).empty());
  EXPECT_TRUE(platform::encode_png_palette(&index, 0, 1, colour, 1, 1).empty());
}

TEST(PngTest, RgbImagesDecodeToTheirPixels) {
  const platform::Surface s = pattern(9, 4);
  const Decoded d = decode(platform::encode_png_rgb(s.rgb(), 9, 4, 3));
  expect_area(d, s, platform::Rect{0, 0, 9, 4});
  EXPECT_TRUE(platform::encode_png_rgb(s.rgb(), 9, 0, 3).empty());
}

}  // namespace
