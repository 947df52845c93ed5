// Tiles as palette indices, decoded independently (PageCanvas, zlib's own
// inflate): every depth, deflated only where that is smaller, and the tiles
// whose colours do not fit one palette sent as raw RGBA.
#include <gtest/gtest.h>

#include <functional>

#include "shell/platform/display/core/tile_encoding.h"
#include "tests/display_core/fake_pages.h"

namespace platform::display {

namespace {

int encoding_of(const std::string& message) {
  return message[1];
}

// The byte after the rectangles that tells whether the indices are deflated.
int deflated(const std::string& message) {
  const std::size_t rectangles =
      static_cast<std::uint8_t>(message[6]) | static_cast<std::uint8_t>(message[7]) << 8;
  return message[8 + 6 * rectangles + 1];
}

std::vector<std::string> encode_all(TileEncoder& encoder, const Surface& s) {
  TilePicture p;
  p.take(s, Rect{});
  return encoder.encode(p, p.changed_since(0));
}

// n colours over a surface whose size is no multiple of the tile size, so
// that the last tiles of each row and column are cut; PageCanvas checks the
// depth is the smallest that holds them. One encoder for all, as a display
// keeps it.
TEST(PaletteTiles, EveryDepthPaintsTheExactPicture) {
  auto encoder = palette_tile_encoder();
  for (int n : {1, 2, 3, 4, 5, 16, 17, 255, 256}) {
    SCOPED_TRACE(::testing::Message() << n << " colours");
    Surface s(5 * TilePicture::tile_size + 3, 3 * TilePicture::tile_size + 1);
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        const int i = (x * 7 + y * 3) % n;
        s.set_pixel(x, y, RGB(i, 255 - i, (i * 7) % 256));
      }
    const std::vector<std::string> messages = encode_all(*encoder, s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(encoding_of(messages[0]), 2);
    PageCanvas canvas(s.width(), s.height());
    canvas.paint(messages[0]);
    EXPECT_TRUE(same_pixels(s, canvas.surface()));
  }
}

TEST(PaletteTiles, IndicesAreDeflatedOnlyWhereThatIsSmaller) {
  struct Case {
    const char* what;
    int width, height;
    std::function<COLORREF(int, int)> colour;
    int deflated;
  };
  const Case cases[] = {
      {"a whole window, mostly black", 1024, 768,
       [](int x, int y) { return y == 300 || x == 500 ? RGB(255, 255, 0) : RGB(0, 0, 0); }, 1},
      {"one tile of scattered colours", TilePicture::tile_size, TilePicture::tile_size,
       [](int x, int y) { return (x * 5 + y * 3) % 4 == 0 ? RGB(9, 9, 9) : RGB(200, 0, 0); }, 0},
  };
  auto encoder = palette_tile_encoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) s.set_pixel(x, y, c.colour(x, y));
    const std::vector<std::string> messages = encode_all(*encoder, s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(deflated(messages[0]), c.deflated);
    PageCanvas canvas(s.width(), s.height());
    canvas.paint(messages[0]);
    EXPECT_TRUE(same_pixels(s, canvas.surface()));
  }
}

// Tiles of several colours that repeat are indexed once in a message and
// found again by their pixels: each must still paint its own, whether it
// repeats one exactly, differs from one by its last pixel, or is one of more
// different tiles than the encoder remembers. One encoder for all, the
// larger pictures first, so that each message is made in the room an
// earlier one left.
TEST(PaletteTiles, RepeatedTilesPaintTheirOwnPixels) {
  constexpr int side = TilePicture::tile_size;
  struct Case {
    const char* what;
    int columns, rows;
    std::function<COLORREF(int, int)> colour;
  };
  const Case cases[] = {
      {"more different tiles than remembered, alike but for their last rows", 40, 20,
       [](int x, int y) {
         const int tile = (y / side * 40 + x / side) % 256;
         if (y % side == side - 1) return tile >> (x % side) & 1 ? RGB(0, 200, 0) : RGB(0, 0, 0);
         return x % side == y % side ? RGB(255, 0, 0) : RGB(0, 0, 0);
       }},
      {"a stroke repeated down the columns", 12, 30,
       [](int x, int y) { return (x + y) % side == 2 ? RGB(255, 255, 0) : RGB(0, 0, 0); }},
      {"repeated tiles, every other one with its last pixel changed", 10, 6,
       [](int x, int y) {
         const bool last = x % side == side - 1 && y % side == side - 1;
         return last && x / side % 2 == 1 ? RGB(0, 0, 255)
                : x % side == y % side    ? RGB(255, 0, 0)
                                          : RGB(0, 0, 0);
       }},
  };
  auto encoder = palette_tile_encoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(c.columns * side, c.rows * side);
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, c.colour(x, y));
    const std::vector<std::string> messages = encode_all(*encoder, s);
    ASSERT_EQ(messages.size(), 1u);
    PageCanvas canvas(s.width(), s.height());
    canvas.paint(messages[0]);
    EXPECT_TRUE(same_pixels(s, canvas.surface()));
  }
}

TEST(PaletteTiles, TilesWhoseColoursDoNotFitOnePaletteComeAsRawRgba) {
  Surface s(8 * TilePicture::tile_size, TilePicture::tile_size);
  for (int x = 0; x < 3 * TilePicture::tile_size; ++x)
    s.set_pixel(x, 0, RGB(x, 0, 0));                // 3 tiles, few colours
  for (int y = 0; y < TilePicture::tile_size; ++y)  // then 300 colours
    for (int x = 4 * TilePicture::tile_size; x < 8 * TilePicture::tile_size; ++x)
      s.set_pixel(x, y, RGB(x, y, (x * y) % 3));
  TilePicture p;
  p.take(s, Rect{});
  auto encoder = palette_tile_encoder();
  const std::vector<std::string> few = encoder->encode(p, {{0, 3}});
  ASSERT_EQ(few.size(), 1u);
  EXPECT_EQ(encoding_of(few[0]), 2);
  const std::vector<std::string> all = encoder->encode(p, p.changed_since(0));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(encoding_of(all[0]), 2);
  EXPECT_EQ(encoding_of(all[1]), 1);
  PageCanvas canvas(s.width(), s.height());
  for (const std::string& m : all) canvas.paint(m);
  EXPECT_TRUE(same_pixels(s, canvas.surface()));
}

}  // namespace

}  // namespace platform::display
