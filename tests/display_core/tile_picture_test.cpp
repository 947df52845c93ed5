// The published picture in tiles: which tiles a change stamps, the runs a
// page is sent, and the encodings of tiles at the picture's edges.
#include "shell/platform/display/core/tile_picture.h"

#include <gtest/gtest.h>

#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/core/tile_rectangles.h"
#include "tests/display_core/fake_pages.h"

namespace platform::display {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in this namespace and not in
// the unnamed one below; a failed comparison then shows a run as {1,2} instead of its raw bytes.
void PrintTo(const TileRun& r, std::ostream* os) {
  *os << "{" << r.first << "," << r.count << "}";
}

void PrintTo(const TileRectangle& r, std::ostream* os) {
  *os << "{" << r.first << "," << r.columns << "x" << r.rows << "}";
}

namespace {

// A picture whose size is no multiple of the tile size: 5 x 3 tiles, the
// last column and row cut short.
Surface odd_surface() {
  Surface s(4 * TilePicture::tile_size + 5, 2 * TilePicture::tile_size + 7);
  // Red changes with x and green with y, so that a tile painted one pixel off shows up when the
  // surfaces are compared.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, RGB(x * 5, y * 9, 77));
  return s;
}

TEST(TilePicture, TheFirstSurfaceIsTakenWholeThenOnlyTheTilesThatDiffer) {
  Surface s = odd_surface();
  TilePicture p;
  EXPECT_TRUE(p.changed_since(0).empty()) << "no picture yet";
  // The damage is empty, yet the whole surface is taken, as there is no earlier picture to compare
  // it with.
  EXPECT_TRUE(p.take(s, Rect{}));
  EXPECT_EQ(p.columns(), 5);
  EXPECT_EQ(p.rows(), 3);
  // Tiles are numbered row by row, and a run stops at the end of its row: 15 changed tiles are
  // three runs of 5, not one of 15.
  EXPECT_EQ(p.changed_since(0), (std::vector<TileRun>{{0, 5}, {5, 5}, {10, 5}}));
  const unsigned long first = p.stamp();
  EXPECT_TRUE(p.changed_since(first).empty());

  // With 5 columns a tile's number is row * 5 + column: the pixel at 4 tiles + 4, 2 tiles + 6 lies
  // in column 4 of row 2, tile 14.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // x, y changed
    Rect damage;
    std::vector<TileRun> runs;
  } cases[] = {
      {"the corner tile, cut by both edges",
       {{4 * TilePicture::tile_size + 4, 2 * TilePicture::tile_size + 6}},
       {0, 0, 999, 999},
       {{14, 1}}},
      {"two tiles side by side are one run",
       {{TilePicture::tile_size, 0}, {2 * TilePicture::tile_size + 1, 3}},
       {0, 0, 999, 999},
       {{1, 2}}},
      {"the end of one row and the start of the next: two runs",
       {{4 * TilePicture::tile_size, TilePicture::tile_size - 1}, {0, TilePicture::tile_size}},
       {0, 0, 999, 999},
       {{4, 1}, {5, 1}}},
      {"a change outside the damage is not looked at",
       {{0, 0}},
       {TilePicture::tile_size, TilePicture::tile_size, 1, 1},
       {}},
  };
  // The cases share one surface and one picture, so their order counts. The last one leaves pixel
  // 0, 0 changed but not taken, which is why tile 0 is missing from the union checked after the
  // loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned long before = p.stamp();
    for (auto [x, y] : c.pixels) s.set_pixel(x, y, RGB(1, 2, 3));
    EXPECT_EQ(p.take(s, c.damage), !c.runs.empty());
    EXPECT_EQ(p.changed_since(before), c.runs);
  }
  // A page that has been sent the first picture lacks the union of them.
  EXPECT_EQ(p.changed_since(first), (std::vector<TileRun>{{1, 2}, {4, 1}, {5, 1}, {14, 1}}));
  // A surface of another size starts again.
  EXPECT_TRUE(p.take(Surface(TilePicture::tile_size, TilePicture::tile_size), Rect{}));
  // Asking from one below the current stamp gives just what the last take stamped, here the single
  // tile of the new size.
  EXPECT_EQ(p.changed_since(p.stamp() - 1), (std::vector<TileRun>{{0, 1}}));
}

TEST(TileEncodings, TilesAtTheEdgesPaintTheExactPicture) {
  for (auto make : {&palette_tile_encoder, &rgba_tile_encoder}) {
    auto encoder = make();
    const Surface s = odd_surface();
    TilePicture p;
    p.take(s, Rect{});
    PageCanvas canvas(s.width(), s.height());
    // An encoder may split the picture over several messages, so all of them are painted on one
    // canvas before it is compared.
    for (const std::string& m : encoder->encode(p, p.changed_since(0))) canvas.paint(m);
    EXPECT_TRUE(same_pixels(s, canvas.surface()));
    EXPECT_TRUE(encoder->encode(p, {}).empty());
  }
}

TEST(TileRectangles, RunsBelowRunsOfTheSameColumnsJoinTheirRectangle) {
  struct Case {
    const char* what;
    std::vector<TileRun> runs;  // on a surface 4 tiles wide
    std::vector<TileRectangle> rectangles;
  };
  // A run joins the rectangle above it when it starts 4 tiles later and is equally wide: 1, 5 and
  // 9, each 2 wide, become 2 columns by 3 rows. In the fifth case 6 and 10 continue tile 2, while
  // tile 0 stays alone because 4 is absent.
  const Case cases[] = {
      {"a column of runs", {{1, 2}, {5, 2}, {9, 2}}, {{1, 2, 3}}},
      {"a narrower run below", {{1, 2}, {5, 1}}, {{1, 2, 1}, {5, 1, 1}}},
      {"a run shifted below", {{1, 2}, {6, 2}}, {{1, 2, 1}, {6, 2, 1}}},
      {"two columns side by side", {{0, 1}, {2, 1}, {4, 1}, {6, 1}}, {{0, 1, 2}, {2, 1, 2}}},
      {"the right one goes on", {{0, 1}, {2, 1}, {6, 1}, {10, 1}}, {{0, 1, 1}, {2, 1, 3}}},
      {"a row between", {{1, 1}, {9, 1}}, {{1, 1, 1}, {9, 1, 1}}},
      {"a rectangle ends, one starts below it",
       {{0, 4}, {4, 4}, {8, 1}, {12, 1}},
       {{0, 4, 2}, {8, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rectangles_of(4, c.runs), c.rectangles);
  }
}

TEST(TileEncodings, RawRgbaHoldsJustTheRectanglesOfTheChangedTiles) {
  Surface s(4 * TilePicture::tile_size, 3 * TilePicture::tile_size);
  TilePicture p;
  p.take(s, Rect{});
  const unsigned long before = p.stamp();
  for (int y = 0; y < 3 * TilePicture::tile_size; ++y)
    s.set_pixel(TilePicture::tile_size + 3, y, RGB(200, 100, 50));  // one column of tiles
  s.set_pixel(3 * TilePicture::tile_size, 0, RGB(1, 2, 3));
  ASSERT_TRUE(p.take(s, Rect{0, 0, s.width(), s.height()}));
  const std::vector<TileRun> runs = p.changed_since(before);
  ASSERT_EQ(runs, (std::vector<TileRun>{{1, 1}, {3, 1}, {5, 1}, {9, 1}}));
  const std::vector<std::string> messages = rgba_tile_encoder()->encode(p, runs);
  ASSERT_EQ(messages.size(), 1u);
  // 8 bytes once, 6 for each of the two rectangles, and 4 bytes a pixel for the four whole tiles
  // 1, 3, 5 and 9.
  EXPECT_EQ(messages[0].size(), 8 + 6 * 2 + 4 * TilePicture::tile_size * TilePicture::tile_size * 4)
      << "two rectangles (a column of three tiles, one tile), four squares, no more";
  PageCanvas canvas(s.width(), s.height());
  // This full picture already holds the changes, so painting the smaller message over it must
  // alter nothing; a rectangle put in the wrong place would spoil the comparison.
  canvas.paint(rgba_tile_encoder()->encode(p, p.changed_since(0))[0]);
  canvas.paint(messages[0]);
  EXPECT_TRUE(same_pixels(s, canvas.surface()));
}

}  // namespace
}  // namespace platform::display
