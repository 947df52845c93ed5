#include "shell/platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/fresh_platform.h"

namespace {

using platform::Rect;

bool same(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(RectTest, UnionAndIntersection) {
  struct Case {
    Rect a, b, united, intersected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}},
      {{0, 0, 4, 4}, {10, 10, 2, 2}, {0, 0, 12, 12}, {}},
      {{}, {3, 4, 5, 6}, {3, 4, 5, 6}, {}},
      {{3, 4, 5, 6}, {1, 1, 0, 9}, {3, 4, 5, 6}, {}},  // an empty rectangle adds nothing
      {{INT_MAX - 1, 0, 1, 1}, {INT_MIN, 0, INT_MAX, 1}, {INT_MIN, 0, INT_MAX, 1}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same(c.a.intersected(c.b), c.intersected)) << c.a.x << "," << c.b.x;
    EXPECT_TRUE(same(c.a.united(c.b), c.united)) << c.a.x << "," << c.b.x;
  }
}

TEST(SurfaceTest, BlackWhenCreatedAndPixelsRoundTrip) {
  platform::Surface s(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.get_pixel(x, y), 0u);
  s.set_pixel(4, 3, RGB(1, 2, 3));
  EXPECT_EQ(s.get_pixel(4, 3), RGB(1, 2, 3));
  const std::uint8_t* last = s.rgb() + (3 * 5 + 4) * 3;
  EXPECT_EQ(last[0], 1);  // bytes are red, green, blue
  EXPECT_EQ(last[2], 3);
  for (auto [x, y] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 4}, {INT_MIN, INT_MAX}}) {
    s.set_pixel(x, y, RGB(9, 9, 9));
    EXPECT_EQ(s.get_pixel(x, y), 0u);
  }
  EXPECT_TRUE(s.damage().empty());  // set_pixel leaves damage to the drawing calls
}

TEST(SurfaceTest, DamageAccumulatesClipped) {
  platform::Surface s(100, 50);
  s.add_damage(Rect{10, 10, 5, 5});
  s.add_damage(Rect{90, 40, 50, 50});
  const Rect d = s.damage();
  EXPECT_TRUE(same(d, Rect{10, 10, 90, 40}));
  s.clear_damage();
  s.add_damage(Rect{-100, -100, 50, 50});  // wholly outside
  EXPECT_TRUE(s.damage().empty());
}

// The rectangle [left, right) x [top, bottom) as the drawing calls give it,
// in 64 bits: the filled pixels are those of its part on the surface, which
// is also the damage.
TEST(SurfaceTest, FillCoversItsClippedPartOnly) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  struct Case {
    std::int64_t left, top, right, bottom;
    Rect part;
  } cases[] = {
      {2, 1, 5, 3, {2, 1, 3, 2}},
      {-3, -2, 2, 1, {0, 0, 2, 1}},              // over the top-left corner
      {6, 4, 20, 20, {6, 4, 2, 2}},              // over the bottom-right corner
      {-kFar, -kFar, kFar, kFar, {0, 0, 8, 6}},  // beyond any int
      {3, 2, 3, 5, {}},                          // no width
      {5, 2, 3, 4, {}},                          // right before left
      {8, 0, 12, 6, {}},                         // beside the surface
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.left << "," << c.top << " to " << c.right << "," << c.bottom);
    platform::Surface s(8, 6);
    EXPECT_TRUE(same(s.clip(c.left, c.top, c.right, c.bottom), c.part));
    s.fill(c.left, c.top, c.right, c.bottom, RGB(10, 20, 30));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside =
            x >= c.part.x && x < c.part.x + c.part.w && y >= c.part.y && y < c.part.y + c.part.h;
        ASSERT_EQ(s.get_pixel(x, y), inside ? RGB(10, 20, 30) : 0u) << x << "," << y;
      }
    EXPECT_TRUE(same(s.damage(), c.part));
  }
}

// Which cells of the grid a drawing marks: only those where a pixel changed
// for a fill, every cell touched for add_damage and plot. The surface is
// 20x12 pixels, 3x2 cells of 8 (the last ones cut), black with one white
// pixel at (9, 1) before each case.
TEST(SurfaceTest, ChangedCellsAreThoseWherePixelsChanged) {
  static_assert(platform::Surface::cell_size == 8, "the cases below are drawn for cells of 8");
  struct Case {
    const char* what;
    void (*draw)(platform::Surface&);
    std::vector<int> cells;  // marked, row after row
  } cases[] = {
      {"a fill in the colour already there",
       [](platform::Surface& s) { s.fill(0, 0, 8, 12, 0); },
       {}},
      {"a black fill marks only the white pixel's cell",
       [](platform::Surface& s) { s.fill(0, 0, 20, 12, RGB(0, 0, 0)); },
       {1}},
      {"a fill over part of a cell, changing it",
       [](platform::Surface& s) { s.fill(3, 2, 5, 3, RGB(1, 0, 0)); },
       {0}},
      {"a fill over the cut cells at the edges",
       [](platform::Surface& s) { s.fill(15, 7, 99, 99, RGB(1, 0, 0)); },
       {1, 2, 4, 5}},
      {"a fill that restores the white pixel's cell to black",
       [](platform::Surface& s) { s.fill(8, 0, 16, 8, 0); },
       {1}},
      {"add_damage marks every cell it covers",
       [](platform::Surface& s) {
         s.add_damage(Rect{7, 7, 2, 2});
       },
       {0, 1, 3, 4}},
      {"plot marks its cell", [](platform::Surface& s) { s.plot(19, 11, RGB(0, 0, 0)); }, {5}},
      {"plot outside marks nothing", [](platform::Surface& s) { s.plot(20, 0, RGB(9, 9, 9)); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Surface s(20, 12);
    ASSERT_EQ(s.cell_columns(), 3);
    ASSERT_EQ(s.cell_rows(), 2);
    s.set_pixel(9, 1, RGB(255, 255, 255));
    c.draw(s);
    std::vector<int> marked;
    for (int i = 0; i < 6; ++i)
      if (s.changed_cells()[i]) marked.push_back(i);
    EXPECT_EQ(marked, c.cells);
    s.clear_damage();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.changed_cells()[i], 0) << i;
  }
}

// A cell known to be of one colour must hold it in every pixel, or a fill
// over it would skip pixels that are not of its colour. Random fills (whole
// cells, parts, cut cells at the edges), plots, pixels and text-like writes
// over a 21x13 surface (cells cut at both edges), checked after each
// drawing against a plain image drawn alongside, and the known cells
// against their pixels.
TEST(SurfaceTest, CellsKnownOfOneColourHoldItWhateverIsDrawn) {
  constexpr int kW = 21, kH = 13;
  platform::Surface s(kW, kH);
  std::vector<COLORREF> image(kW * kH, 0);
  std::mt19937 random(7);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 128, 0)};
  int known_seen = 0;
  for (int step = 0; step < 3000; ++step) {
    const COLORREF c = colours[pick(3)];
    const int x = pick(kW + 4) - 2, y = pick(kH + 4) - 2;
    switch (pick(4)) {
      case 0:
      case 1: {
        const int right = x + pick(kW + 4), bottom = y + pick(kH + 4);
        s.fill(x, y, right, bottom, c);
        for (int py = std::max(y, 0); py < std::min(bottom, kH); ++py)
          for (int px = std::max(x, 0); px < std::min(right, kW); ++px) image[py * kW + px] = c;
        break;
      }
      case 2:
        s.plot(x, y, c);
        if (x >= 0 && y >= 0 && x < kW && y < kH) image[y * kW + x] = c;
        break;
      default:  // as text and raster operations write: through rgb(), then mark
        if (x < 0 || y < 0 || x >= kW || y >= kH) break;
        s.rgb()[(y * kW + x) * 3 + 1] = static_cast<std::uint8_t>(GetGValue(c));
        s.rgb()[(y * kW + x) * 3] = static_cast<std::uint8_t>(GetRValue(c));
        s.rgb()[(y * kW + x) * 3 + 2] = static_cast<std::uint8_t>(GetBValue(c));
        s.mark_changed(x, y);
        image[y * kW + x] = c;
    }
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px)
        ASSERT_EQ(s.get_pixel(px, py), image[py * kW + px]) << "step " << step;
    for (int cell = 0; cell < s.cell_columns() * s.cell_rows(); ++cell) {
      const std::uint32_t known = s.cell_colour(cell);
      if (known == platform::Surface::unknown_colour) continue;
      ++known_seen;
      const int cx = cell % s.cell_columns() * 8, cy = cell / s.cell_columns() * 8;
      for (int py = cy; py < std::min(cy + 8, kH); ++py)
        for (int px = cx; px < std::min(cx + 8, kW); ++px) {
          const COLORREF p = image[py * kW + px];
          ASSERT_EQ(known, std::uint32_t(GetRValue(p)) << 16 | GetGValue(p) << 8 | GetBValue(p))
              << "step " << step << ", cell " << cell;
        }
    }
  }
  EXPECT_GT(known_seen, 1000);  // the fills did make cells known
}

// A new surface is black, so its cells are known black; a fill that covers
// a cell whole (also one cut at the edge) makes it known, one over part of
// it or any other drawing there makes it unknown.
TEST(SurfaceTest, CellColourFollowsWholeFills) {
  using platform::Surface;
  Surface s(20, 12);  // 3x2 cells, the last ones cut
  for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(s.cell_colour(cell), 0u);
  s.fill(0, 0, 20, 12, RGB(1, 2, 3));
  for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(s.cell_colour(cell), 0x010203u) << cell;
  s.fill(3, 3, 5, 5, RGB(9, 9, 9));
  EXPECT_EQ(s.cell_colour(0), Surface::unknown_colour);
  EXPECT_EQ(s.cell_colour(1), 0x010203u);
  s.fill(0, 0, 8, 8, RGB(9, 9, 9));
  EXPECT_EQ(s.cell_colour(0), 0x090909u);
  s.plot(19, 11, RGB(1, 2, 3));
  EXPECT_EQ(s.cell_colour(5), Surface::unknown_colour);
  s.add_damage(Rect{8, 0, 1, 1});
  EXPECT_EQ(s.cell_colour(1), Surface::unknown_colour);
}

using ClientSurfaceTest = twtest::FreshPlatform;

TEST_F(ClientSurfaceTest, KeptByWindowHandle) {
  platform::Surface* a = platform::create_client_surface(501, 1024, 768);
  platform::Surface* b = platform::create_client_surface(502, 20, 10);
  EXPECT_EQ(platform::client_surface(501), a);
  EXPECT_EQ(platform::client_surface(502), b);
  EXPECT_EQ(a->width(), 1024);
  EXPECT_EQ(a->height(), 768);
  EXPECT_EQ(platform::client_surface(503), nullptr);
  platform::destroy_client_surface(501);
  EXPECT_EQ(platform::client_surface(501), nullptr);
  EXPECT_EQ(platform::client_surface(502), b);
  platform::destroy_client_surface(502);
}

}  // namespace
