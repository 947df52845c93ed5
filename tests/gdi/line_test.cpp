/*
 * Checks which pixels MoveToEx, LineTo and Polyline set: for short lines, for lines cut by the
 * edges of the 64x48 surface and for end points at the limits of int. The expected pixels are
 * either written out by hand or walked by reference_line, and are compared as sets with what the
 * surface holds. Cases that share a surface begin with fill(0), which blackens it and empties the
 * damage, so nothing carries over from the case before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "gdi_fixture.h"

namespace {

using gdi_test::DrawingTest;
using Pixels = std::set<std::pair<int, int>>;

// inked() finds pixels by this exact colour, so it has to differ from the black background.
constexpr COLORREF kInk = RGB(250, 20, 30);

// The pixels of the line from a to b on a w x h surface, walked one step at a
// time along the longer axis with the other coordinate rounded to the
// nearest pixel of the ideal line (halves towards b); b itself is left out.
Pixels reference_line(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int w,
                      int h) {
  Pixels out;
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  // The distance is rounded without its sign and the sign put back afterwards, so halves go
  // towards b in both directions. From 0,0 to 4,1, step 2 gives 2 * 1 / 4 = 0.5, which rounds to
  // 1: the pixel is 2,1.
  auto offset = [steps](std::int64_t i, std::int64_t d) {
    // The product needs 64 bits: end points 400000 apart already give about 160000000000.
    const long double exact = static_cast<long double>(i * std::llabs(d)) / steps;
    const auto rounded = static_cast<std::int64_t>(std::floor(exact + 0.5L));
    return d < 0 ? -rounded : rounded;
  };
  // Stopping before steps leaves b out. When a and b are the same point, steps is 0 and the loop
  // never runs, so offset never divides by zero.
  for (std::int64_t i = 0; i < steps; ++i) {
    const std::int64_t x = ax + offset(i, dx), y = ay + offset(i, dy);
    if (x >= 0 && x < w && y >= 0 && y < h) out.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return out;
}

class LineTest : public DrawingTest {
 protected:
  void SetUp() override {
    // The base class opens dc, so it has to run before the pen is selected.
    DrawingTest::SetUp();
    SelectObject(dc, CreatePen(PS_SOLID, 0, kInk));
  }
  Pixels inked() const {
    Pixels out;
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x)
        if (surface->get_pixel(x, y) == kInk) out.insert({x, y});
    return out;
  }
  void line(int ax, int ay, int bx, int by) {
    MoveToEx(dc, ax, ay, nullptr);
    LineTo(dc, bx, by);
  }
};

TEST_F(LineTest, LastPixelLeftOut) {
  struct Case {
    const char* name;
    int ax, ay, bx, by;
    Pixels expected;
  } cases[] = {
      {"horizontal", 2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"horizontal leftwards", 6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"vertical", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
      {"vertical upwards", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
      {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", 4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
      {"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
      {"a single point draws nothing", 5, 5, 5, 5, {}},
      {"one pixel long", 5, 5, 6, 5, {{5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(0);
    line(c.ax, c.ay, c.bx, c.by);
    EXPECT_EQ(inked(), c.expected);
    // This checks the reference itself against the hand-written sets; the clipping test below
    // relies on it alone.
    EXPECT_EQ(inked(), reference_line(c.ax, c.ay, c.bx, c.by, 64, 48));
  }
}

TEST_F(LineTest, CurrentPositionFollowsTheLines) {
  // The -1 values make sure that the zeros read below were written by MoveToEx.
  POINT old{-1, -1};
  MoveToEx(dc, 10, 10, &old);
  EXPECT_EQ(old.x, 0);  // a fresh context starts at the origin
  EXPECT_EQ(old.y, 0);
  LineTo(dc, 20, 10);
  LineTo(dc, 20, 20);                           // continues from the end of the first line
  EXPECT_EQ(surface->get_pixel(20, 10), kInk);  // drawn by the second line
  EXPECT_NE(surface->get_pixel(20, 20), kInk);
  // The position is the end point given to LineTo, even though that pixel was not drawn.
  MoveToEx(dc, 0, 0, &old);
  EXPECT_EQ(old.x, 20);
  EXPECT_EQ(old.y, 20);
}

TEST_F(LineTest, PolylineLeavesOutOnlyItsLastPoint) {
  const POINT points[] = {{1, 1}, {5, 1}, {5, 4}, {2, 4}};
  MoveToEx(dc, 30, 30, nullptr);
  EXPECT_TRUE(Polyline(dc, points, 4));
  // The path passes 11 pixels and only 2,4 is missing: each corner is left out by the segment that
  // ends there and drawn by the next one.
  const Pixels expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                           {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}};
  EXPECT_EQ(inked(), expected);
  POINT old;
  MoveToEx(dc, 0, 0, &old);  // the polyline leaves the current position alone
  EXPECT_EQ(old.x, 30);
  EXPECT_EQ(old.y, 30);
  EXPECT_FALSE(Polyline(dc, points, 1));
  EXPECT_FALSE(Polyline(dc, points, 0));
  EXPECT_FALSE(Polyline(dc, nullptr, 3));
  EXPECT_EQ(inked(), expected);
}

// Clipping must not restart the rounding at the surface's edge, as that would shift some pixels.
// Comparing with a walk over the whole line catches it.
TEST_F(LineTest, ClippedLinesKeepTheWholeLinesPixels) {
  struct Case {
    int ax, ay, bx, by;
  } cases[] = {
      {-100000, -37001, 700, 300}, {50, 20, 190000, -77777}, {-3, 200000, 40, -190001},
      {31, -150000, 33, 150000},   {-90000, 47, 90000, 47},  {63, 47, -123457, -98765},
      {-20, 10, 20, 30},           {100, -10, -50, 60},      {-199999, 200000, 200000, -199998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ax << "," << c.ay << " to " << c.bx << "," << c.by);
    fill(0);
    line(c.ax, c.ay, c.bx, c.by);
    const Pixels expected = reference_line(c.ax, c.ay, c.bx, c.by, 64, 48);
    // With no expected pixels a case would pass without drawing, and the box below would have no
    // bounds.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(inked(), expected);
    // The damage is the box around the drawn pixels.
    int left = 64, top = 48, right = -1, bottom = -1;
    for (auto [x, y] : expected) {
      left = std::min(left, x), top = std::min(top, y);
      right = std::max(right, x), bottom = std::max(bottom, y);
    }
    const platform::Rect d = surface->damage();
    EXPECT_EQ(d.x, left);
    EXPECT_EQ(d.y, top);
    EXPECT_EQ(d.w, right - left + 1);
    EXPECT_EQ(d.h, bottom - top + 1);
  }
}

// These end points are up to 4294967295 apart, too far for int and too many steps for
// reference_line, so the sets are built by hand. In the halfway case x = 0 is reached after
// 2147483648 steps, just over half the way, so y has already rounded to 1 across the whole
// surface.
TEST_F(LineTest, ExtremeEndPoints) {
  Pixels diagonal, row5, column7, row1;
  for (int k = 0; k < 48; ++k) diagonal.insert({k, k});
  for (int x = 0; x < 64; ++x) row5.insert({x, 5}), row1.insert({x, 1});
  for (int y = 0; y < 48; ++y) column7.insert({7, y});
  struct Case {
    const char* name;
    int ax, ay, bx, by;
    Pixels expected;
  } cases[] = {
      {"corner to corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX, diagonal},
      {"corner to corner backwards", INT_MAX, INT_MAX, INT_MIN, INT_MIN, diagonal},
      {"a row", INT_MIN, 5, INT_MAX, 5, row5},
      {"a column", 7, INT_MAX, 7, INT_MIN, column7},
      {"one step up halfway", INT_MIN, 0, INT_MAX, 1, row1},
      {"misses the surface", INT_MIN, INT_MIN, INT_MAX, INT_MIN, {}},
      {"ends far outside", 0, 0, INT_MAX, INT_MAX, diagonal},
      {"starts far outside", INT_MIN, INT_MIN, 48, 48, diagonal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(0);
    line(c.ax, c.ay, c.bx, c.by);
    EXPECT_EQ(inked(), c.expected);
  }
}

// The pen asks for a width of 5, yet the rows above and below the line must stay black.
TEST_F(LineTest, LinesDrawInTheSelectedPenWithOnePixelWidth) {
  const HPEN wide = CreatePen(PS_SOLID, 5, RGB(1, 2, 3));
  SelectObject(dc, wide);
  line(0, 10, 10, 10);
  EXPECT_EQ(surface->get_pixel(3, 10), RGB(1, 2, 3));
  EXPECT_EQ(surface->get_pixel(3, 9), 0u);
  EXPECT_EQ(surface->get_pixel(3, 11), 0u);
}

}  // namespace
