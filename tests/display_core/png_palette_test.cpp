// Palette PNGs as the tile messages carry them, decoded by libpng.
#include "shell/platform/display/core/png_palette.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/snapshots.h"

namespace platform::display {

namespace {

// A palette of n colours over an odd-sized image, so that packed rows of 1,
// 2 and 4 bits end inside a byte; decoded, every pixel is its entry's colour.
// One encoder for all, as a display keeps it.
TEST(PalettePng, ImagesDecodeToTheirColoursAtEveryDepth) {
  constexpr int w = 7, h = 5;
  PalettePng png(3);
  for (int n : {1, 2, 3, 4, 5, 16, 17, 255, 256}) {
    SCOPED_TRACE(::testing::Message() << n << " colours");
    std::vector<std::uint8_t> palette, indices;
    for (int i = 0; i < n; ++i)
      palette.insert(palette.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    for (int i = 0; i < w * h; ++i) indices.push_back(static_cast<std::uint8_t>((i * 5) % n));
    const twtest::Image d = twtest::decode_png(png.encode(indices.data(), w, h, palette.data(), n));
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    for (int i = 0; i < w * h; ++i)
      ASSERT_TRUE(std::equal(d.rgb.begin() + 3 * i, d.rgb.begin() + 3 * i + 3,
                             palette.begin() + 3 * indices[static_cast<std::size_t>(i)]))
          << "pixel " << i;
  }
  const std::uint8_t index = 0, colour[3] = {};
  EXPECT_TRUE(png.encode(&index, 1, 1, colour, 0).empty());
  EXPECT_TRUE(png.encode(&index, 1, 1, colour, 257).empty());
  EXPECT_TRUE(png.encode(&index, 0, 1, colour, 1).empty());
}

}  // namespace

}  // namespace platform::display
