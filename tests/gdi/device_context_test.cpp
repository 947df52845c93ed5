/*
 * Checks how GDI handles live and die: the numbering of fonts and pens, what a new device context
 * starts with, the reuse of context handles, and a context whose surface goes away. There is
 * little to query a context with, so the tests lean on setters that return the previous value;
 * each such line both checks the old state and sets up a later check, and their order matters. The
 * context tests use the dc and surface that the fixture opens before the test body runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

namespace {

using gdi_test::DrawingTest;
using gdi_test::kWindow;
using GdiObjectTest = twtest::FreshPlatform;

LOGFONTA arial(int height) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  std::strcpy(lf.lfFaceName, "Arial");
  return lf;
}

TEST_F(GdiObjectTest, FontsAndPensShareOneCounterInCreationOrder) {
  const LOGFONTA lf = arial(20);
  // The stock brush is fetched between the two fonts on purpose: had it used up a number, second
  // would be first + 2.
  const HFONT first = CreateFontIndirectA(&lf);
  const HGDIOBJ stock = GetStockObject(BLACK_BRUSH);  // takes no handle of the counter
  const HFONT second = CreateFontIndirectA(&lf);
  const HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 128));
  const HPEN next_pen = CreatePen(PS_SOLID, 0, 0x12345678);
  ASSERT_GT(first, 0);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(pen, first + 2);
  EXPECT_EQ(next_pen, first + 3);
  EXPECT_NE(stock, 0);
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), stock);

  const platform::PenInfo info = platform::pen_info(pen);
  EXPECT_TRUE(info.valid);
  EXPECT_EQ(info.style, PS_SOLID);
  EXPECT_EQ(info.width, 0);
  EXPECT_EQ(info.color, RGB(255, 0, 128));
  EXPECT_EQ(platform::pen_info(next_pen).color, 0x345678u);  // the top byte is not a colour

  // Each kind of object answers only to its own query.
  EXPECT_FALSE(platform::pen_info(first).valid);
  EXPECT_FALSE(platform::font_info(pen).valid);
  EXPECT_FALSE(platform::pen_info(0).valid);
  // next_pen is the newest object here, so a handle 1000 past it belongs to nothing.
  EXPECT_FALSE(platform::pen_info(next_pen + 1000).valid);
  EXPECT_EQ(platform::brush_info(stock).color, RGB(0, 0, 0));
  EXPECT_TRUE(platform::brush_info(stock).valid);
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(99), 0);
}

TEST_F(DrawingTest, FreshContextHasTheClassicDefaults) {
  const HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 1, 1));
  const LOGFONTA lf = arial(12);
  const HFONT font = CreateFontIndirectA(&lf);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(platform::kStockBlackPen));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(platform::kStockSystemFont));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)),
            GetStockObject(platform::kStockWhiteBrush));
  EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // Selecting again returns what was selected before, kind by kind.
  EXPECT_EQ(SelectObject(dc, GetStockObject(platform::kStockWhitePen)), pen);
  // The font is still selected although a brush and a pen came after it, so each kind has its own
  // slot.
  EXPECT_EQ(SelectObject(dc, font), font);
  EXPECT_EQ(SetTextColor(dc, 0), RGB(9, 9, 9));
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetBkMode(dc, 7), 0);  // not a mode

  // Nothing carries over to the next context, and released objects stay valid.
  ReleaseDC(kWindow, dc);
  dc = GetDC(kWindow);
  // A pen carried over from the released context would show here as the white stock pen, the last
  // one selected there.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(platform::kStockBlackPen));
  EXPECT_TRUE(platform::pen_info(pen).valid);
  EXPECT_TRUE(platform::font_info(font).valid);
  const platform::FontInfo system = platform::font_info(GetStockObject(platform::kStockSystemFont));
  EXPECT_TRUE(system.valid);
  EXPECT_NEAR(system.cell_height, 16, 1);
}

TEST_F(DrawingTest, ContextHandlesAreSmallAndReused) {
  const HDC second = GetDC(kWindow);
  EXPECT_EQ(second, dc + 1);
  // The refused release must leave the context open, or the next line would get 0 instead of 1.
  EXPECT_EQ(ReleaseDC(kWindow + 1, second), 0);  // not that window's context
  EXPECT_EQ(ReleaseDC(kWindow, second), 1);
  EXPECT_EQ(ReleaseDC(kWindow, second), 0);  // already released
  EXPECT_EQ(GetDC(kWindow), second);
  ReleaseDC(kWindow, second);
  // Calls on unknown contexts fail and draw nothing.
  EXPECT_EQ(SelectObject(second, GetStockObject(BLACK_BRUSH)), 0);
  // dc itself is open, so the 0 comes from the null object.
  EXPECT_EQ(SelectObject(dc, 0), 0);
  EXPECT_FALSE(LineTo(second, 5, 5));
  EXPECT_FALSE(MoveToEx(0, 5, 5, nullptr));
  EXPECT_FALSE(TextOutA(second, 0, 0, "x", 1));
  EXPECT_EQ(SetTextColor(second, 0), 0xFFFFFFFFu);
  EXPECT_EQ(SetBkMode(second, OPAQUE), 0);
  // second belonged to the same window, so a line drawn through the released handle would have
  // left damage here.
  EXPECT_TRUE(surface->damage().empty());
}

TEST_F(DrawingTest, AContextOutlivesItsSurface) {
  platform::destroy_client_surface(kWindow);
  EXPECT_TRUE(LineTo(dc, 10, 10));  // draws nowhere
  EXPECT_TRUE(PatBlt(dc, 0, 0, 5, 5, WHITENESS));
  // The fixture's pointer still refers to the destroyed surface, so it is replaced before anything
  // reads through it.
  surface = platform::create_client_surface(kWindow, 8, 8);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 5, 5, WHITENESS));  // the window's new surface
  EXPECT_EQ(surface->get_pixel(4, 4), RGB(255, 255, 255));
}

}  // namespace
