/*
 * Checks which pixels PatBlt changes, which colour each raster operation leaves and what damage is
 * recorded. One table varies the operation and brush over a fixed rectangle, the other varies the
 * rectangle under two operations. Both refill the surface before each case, because some
 * operations read the old pixels and damage adds up. The last test draws through a context that
 * has no surface.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gdi_fixture.h"

namespace {

using gdi_test::DrawingTest;

using PatBltTest = DrawingTest;

TEST_F(PatBltTest, RasterOperationsOnKnownBackground) {
  const COLORREF background = RGB(0x12, 0x34, 0xF0);
  // The operation sits in bits 16 to 23 of the code: 0xA0 is pattern and destination, 0x0A
  // destination and not pattern. With dark grey, 64 in each channel, the first turns 0x12, 0x34,
  // 0xF0 into 0, 0, 64.
  struct Case {
    const char* name;
    DWORD rop;
    int brush;
    COLORREF expected;
  } cases[] = {
      {"blackness", BLACKNESS, platform::kStockWhiteBrush, RGB(0, 0, 0)},
      {"the run file's irop 66", 66, platform::kStockWhiteBrush, RGB(0, 0, 0)},
      {"whiteness", WHITENESS, platform::kStockBlackBrush, RGB(255, 255, 255)},
      {"pattern copy", PATCOPY, platform::kStockGrayBrush, RGB(128, 128, 128)},
      {"destination invert", DSTINVERT, platform::kStockGrayBrush, RGB(0xED, 0xCB, 0x0F)},
      {"pattern invert", PATINVERT, platform::kStockLightGrayBrush,
       RGB(0x12 ^ 192, 0x34 ^ 192, 0xF0 ^ 192)},
      {"pattern and destination, low word ignored", 0x00A0FFFF, platform::kStockDarkGrayBrush,
       RGB(0x12 & 64, 0x34 & 64, 0xF0 & 64)},
      {"destination and not pattern", 0x000A0000, platform::kStockDarkGrayBrush,
       RGB(0x12 & ~64 & 255, 0x34 & ~64 & 255, 0xF0 & ~64 & 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(background);
    // The brush is selected even for operations that ignore it: blackness gets a white brush and
    // whiteness a black one, so using it by mistake would show.
    SelectObject(dc, GetStockObject(c.brush));
    EXPECT_TRUE(PatBlt(dc, 3, 4, 10, 5, c.rop));
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x) {
        const bool inside = x >= 3 && x < 13 && y >= 4 && y < 9;
        ASSERT_EQ(surface->get_pixel(x, y), inside ? c.expected : background) << x << "," << y;
      }
    const platform::Rect d = surface->damage();
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.w, 10);
    EXPECT_EQ(d.h, 5);
  }
}

TEST_F(PatBltTest, DefaultBrushIsWhite) {
  EXPECT_TRUE(PatBlt(dc, 0, 0, 1, 1, PATCOPY));
  EXPECT_EQ(surface->get_pixel(0, 0), RGB(255, 255, 255));
}

TEST_F(PatBltTest, RectanglesExtendBackwardsAndClip) {
  // A negative width covers the pixels from x + w up to but not including x: 10 with -4 fills 6 to
  // 9. INT_MAX with INT_MIN starts at -1 and so covers the whole surface.
  struct Case {
    int x, y, w, h;
    platform::Rect filled;
  } cases[] = {
      {10, 10, -4, -3, {6, 7, 4, 3}},                        // negative extents go left and up
      {-5, -5, 10, 8, {0, 0, 5, 3}},                         // partly outside
      {60, 40, 100, 100, {60, 40, 4, 8}},                    // past the far edges
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},              // far outside, no overflow
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN, {0, 0, 64, 48}},  // the whole surface, backwards
      {5, 5, 0, 10, {}},                                     // no width
  };
  // Blackness fills; inverting white reads every pixel: both turn it black.
  for (DWORD rop : {BLACKNESS, DSTINVERT})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << rop << std::dec << " " << c.x << "," << c.y
                                        << " " << c.w << "x" << c.h);
      fill(RGB(255, 255, 255));
      // The call succeeds even where the rectangle covers no pixel.
      EXPECT_TRUE(PatBlt(dc, c.x, c.y, c.w, c.h, rop));
      int black = 0;
      for (int y = 0; y < surface->height(); ++y)
        for (int x = 0; x < surface->width(); ++x) {
          const bool inside = x >= c.filled.x && x < c.filled.x + c.filled.w && y >= c.filled.y &&
                              y < c.filled.y + c.filled.h;
          black += surface->get_pixel(x, y) == 0;
          ASSERT_EQ(surface->get_pixel(x, y) == 0, inside) << x << "," << y;
        }
      EXPECT_EQ(black, c.filled.w * c.filled.h);
      // Comparing areas also serves the empty cases, where both sides are 0.
      EXPECT_EQ(surface->damage().w * surface->damage().h, c.filled.w * c.filled.h);
    }
}

using PatBltWithoutSurface = twtest::FreshPlatform;

TEST_F(PatBltWithoutSurface, DrawsNowhereButSucceeds) {
  const HDC dc = GetDC(9999);  // a window without a client surface
  // A missing surface is no error; only the released context at the end makes PatBlt fail.
  EXPECT_NE(dc, 0);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, WHITENESS));
  EXPECT_EQ(ReleaseDC(9999, dc), 1);
  EXPECT_FALSE(PatBlt(dc, 0, 0, 10, 10, WHITENESS));  // released
}

}  // namespace
