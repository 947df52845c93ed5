#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi_fixture.h"

namespace {

using gdi_test::DrawingTest;

constexpr COLORREF kBackground = RGB(0, 0, 80);
constexpr COLORREF kInk = RGB(255, 0, 0);

class TextTest : public DrawingTest {
 protected:
  TextTest() : DrawingTest(200, 60) {}
  void SetUp() override {
    DrawingTest::SetUp();
    LOGFONTA lf{};
    lf.lfHeight = 20;
    lf.lfWidth = 10;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = 0x22;
    std::strcpy(lf.lfFaceName, "Greek Arial");
    font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    SetTextColor(dc, kInk);
    fill(kBackground);
  }
  void text(int x, int y, const std::string& s) {
    EXPECT_TRUE(TextOutA(dc, x, y, s.data(), static_cast<int>(s.size())));
  }
  HFONT font = 0;
};

TEST_F(TextTest, TransparentTextBlendsInItsColourAndLeavesTheRest) {
  SetBkMode(dc, TRANSPARENT);
  text(10, 12, "H i");
  int full = 0, untouched_in_cell = 0;
  for (int y = 0; y < surface->height(); ++y)
    for (int x = 0; x < surface->width(); ++x) {
      const COLORREF c = surface->get_pixel(x, y);
      const bool in_cell = x >= 10 && x < 10 + 3 * 10 + 5 && y >= 12 && y < 32;
      if (!in_cell) {
        ASSERT_EQ(c, kBackground) << x << "," << y;
        continue;
      }
      // Every pixel is the background mixed with the ink by one coverage a:
      // red is a, blue is 80 (1 - a).
      const int a = GetRValue(c);
      ASSERT_EQ(GetGValue(c), 0);
      ASSERT_NEAR(GetBValue(c), 80 * (255 - a) / 255.0, 1.0) << x << "," << y;
      full += c == kInk;
      untouched_in_cell += c == kBackground;
    }
  EXPECT_GT(full, 20);                // the stems are drawn in the text colour
  EXPECT_GT(untouched_in_cell, 200);  // between and around the glyphs nothing is painted
  // The blank between the letters stays background from top to bottom of the cell.
  int blank_columns = 0;
  for (int x = 10; x < 45; ++x) {
    bool blank = true;
    for (int y = 12; y < 32; ++y) blank = blank && surface->get_pixel(x, y) == kBackground;
    blank_columns += blank;
  }
  EXPECT_GE(blank_columns, 3);
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  // A fresh context draws opaque, on white.
  text(20, 5, "Hi");
  const platform::Rect d = surface->damage();
  EXPECT_EQ(d.x, 20);
  EXPECT_EQ(d.y, 5);
  EXPECT_EQ(d.h, 20);
  EXPECT_NEAR(d.w, 2 * 10, 6);
  for (int y = 0; y < surface->height(); ++y)
    for (int x = 0; x < surface->width(); ++x) {
      const COLORREF c = surface->get_pixel(x, y);
      const bool in_cell = x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h;
      if (!in_cell) {
        ASSERT_EQ(c, kBackground) << x << "," << y;
      } else {
        // White mixed with red: red stays full.
        ASSERT_EQ(GetRValue(c), 255) << x << "," << y;
        ASSERT_EQ(GetGValue(c), GetBValue(c)) << x << "," << y;
      }
    }
  EXPECT_EQ(surface->get_pixel(d.x, d.y), RGB(255, 255, 255));  // above the glyphs
}

TEST_F(TextTest, TextIsClippedAnywhere) {
  SetBkMode(dc, TRANSPARENT);
  struct Case {
    int x, y;
  } cases[] = {{-15, -8},          {190, 50},         {INT_MIN, INT_MIN},
               {INT_MAX, INT_MAX}, {INT_MAX - 5, 10}, {-2147483000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    fill(kBackground);
    text(c.x, c.y, "Wide text WWW");
    const platform::Rect d = surface->damage();
    if (!d.empty()) {
      EXPECT_GE(d.x, 0);
      EXPECT_LE(d.x + d.w, 200);
    }
  }
  fill(kBackground);
  text(-15, -8, "Hg");  // partly visible: the visible part is drawn
  EXPECT_FALSE(surface->damage().empty());
}

TEST_F(TextTest, LengthIsTheNumberOfBytesDrawn) {
  SetBkMode(dc, TRANSPARENT);
  EXPECT_TRUE(TextOutA(dc, 10, 10, "Hxxxx", 1));
  const std::string only_h = pixels_not(kBackground);
  fill(kBackground);
  text(10, 10, "H");
  EXPECT_EQ(pixels_not(kBackground), only_h);
  fill(kBackground);
  EXPECT_TRUE(TextOutA(dc, 10, 10, "H", 0));
  EXPECT_FALSE(TextOutA(dc, 10, 10, "H", -1));
  EXPECT_FALSE(TextOutA(dc, 10, 10, nullptr, 3));
  EXPECT_TRUE(surface->damage().empty());
  // Latin-1 letters have glyphs too.
  text(10, 10, "\xE9\xDF");
  EXPECT_FALSE(surface->damage().empty());
}

}  // namespace
