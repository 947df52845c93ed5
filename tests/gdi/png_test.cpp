/*
 * Checks that PNG data made from a surface, or from bare RGB bytes, decodes to the same pixels, in
 * memory and through a file. Each test draws pattern, encodes it, runs the result through the test
 * decoder and compares it with the surface in expect_area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/platform/gdi/surface.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"

namespace {

platform::Surface pattern(int w, int h) {
  platform::Surface s(w, h);
  // Red follows x and green follows y, so a shifted or transposed image does not match.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set_pixel(x, y, RGB(x * 7, y * 13, (x * y) & 255));
  return s;
}

void expect_area(const twtest::Image& d, const platform::Surface& s, const platform::Rect& area) {
  ASSERT_EQ(d.width, area.w);
  ASSERT_EQ(d.height, area.h);
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x) {
      // Rows are packed without padding: in an area 10 pixels wide, pixel 2,1 starts at byte (1 *
      // 10 + 2) * 3 = 36.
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
    expect_area(twtest::decode_png(platform::encode_png(s, c.area, c.level)), s, c.expected);
  }
  // The area starts at x = 40, past the width of 37, so nothing is left to encode.
  EXPECT_TRUE(platform::encode_png(s, platform::Rect{40, 0, 5, 5}).empty());
}

TEST(PngTest, FileHoldsTheWholeSurface) {
  const platform::Surface s = pattern(16, 9);
  const twtest::Scratch dir;
  const auto path = dir / "surface.png";
  ASSERT_TRUE(platform::write_png_file(s, path.string()));
  expect_area(twtest::read_png(path), s, platform::Rect{0, 0, 16, 9});
  EXPECT_FALSE(platform::write_png_file(s, "/nonexistent-dir/x.png"));
}

TEST(PngTest, RgbImagesDecodeToTheirPixels) {
  const platform::Surface s = pattern(9, 4);
  const twtest::Image d = twtest::decode_png(platform::encode_png_rgb(s.rgb(), 9, 4, 3));
  expect_area(d, s, platform::Rect{0, 0, 9, 4});
  EXPECT_TRUE(platform::encode_png_rgb(s.rgb(), 9, 0, 3).empty());
}

}  // namespace
