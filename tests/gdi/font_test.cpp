/*
 * Checks how a font description becomes a font file, a style and a cell size, and how wide and
 * heavy its text comes out when drawn. Metrics are read through measure_font directly or through
 * font_info on a created handle; the drawing helpers need the handle. Each helper makes a surface
 * of its own, draws, reads the result and destroys the surface again. The expected families depend
 * on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/platform/gdi/gdi_objects.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"
#include "tests/support/fresh_platform.h"

namespace {

LOGFONTA description(int height, int width, int weight, const char* face, BYTE family = 0x22) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = family;
  // The copy stops one byte short of the field and lf starts zeroed, so a longer name is cut but
  // still ends in a zero.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Text whose letters and spaces come in the English frequencies per 1000
// that define the average character width.
std::string frequency_text() {
  // The counts for a to z add up to 834; with the 166 spaces the text has 1000 characters, so its
  // drawn width divided by its length is the weighted average width.
  const int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                           56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
  std::string text(166, ' ');
  for (int i = 0; i < 26; ++i) text.append(static_cast<std::size_t>(weights[i]), char('a' + i));
  return text;
}

// The character cell of the text as drawn: the box that opaque mode fills.
platform::Rect drawn_cell(HFONT font, const std::string& text) {
  const HWND window = 7101;
  // The largest case, 30x15, needs about 15000 by 30 pixels for 1000 characters. On a smaller
  // surface the damage would be clipped and the measured width too small.
  platform::Surface* s = platform::create_client_surface(window, 16000, 40);
  const HDC dc = GetDC(window);
  SelectObject(dc, font);
  // A fresh context is in opaque mode, so the damage covers the whole cell and not just the ink.
  TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
  ReleaseDC(window, dc);
  const platform::Rect cell = s->damage();
  platform::destroy_client_surface(window);
  return cell;
}

using FontTest = twtest::FreshPlatform;

TEST_F(FontTest, RunFileFontsHaveTheirCellAndAverageWidth) {
  struct Case {
    int height, width;
  } cases[] = {{20, 10}, {16, 8}, {30, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << "x" << c.width);
    const LOGFONTA lf = description(c.height, c.width, 700, "Greek Arial");
    const HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, 0);
    const platform::FontInfo info = platform::font_info(font);
    EXPECT_TRUE(info.valid);
    EXPECT_TRUE(std::filesystem::is_regular_file(info.file)) << info.file;
    EXPECT_EQ(info.requested_face, "Greek Arial");
    EXPECT_EQ(info.family, "Liberation Sans");
    EXPECT_EQ(info.style, "Bold");
    EXPECT_EQ(std::filesystem::path(info.file).filename(), "LiberationSans-Bold.ttf");
    EXPECT_TRUE(info.bold);
    EXPECT_EQ(info.cell_height, c.height);
    EXPECT_NEAR(info.avg_char_width, c.width, 1);

    const std::string text = frequency_text();
    const platform::Rect cell = drawn_cell(font, text);
    EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(cell.h, c.height);
    // The width is checked a second time from the drawing, so metrics that disagree with the drawn
    // text fail: for 20x10 the text must be 9000 to 11000 pixels wide.
    EXPECT_NEAR(static_cast<double>(cell.w) / static_cast<double>(text.size()), c.width, 1.0);
  }
}

// The face name decides the family and the weight decides bold: 700 is bold, while 0 counts as not
// bold, just like 400.
TEST_F(FontTest, FacesResolveToMetricCompatibleFamilies) {
  struct Case {
    const char* face;
    int weight;
    BYTE family;
    const char* expected_family;
    bool bold;
  } cases[] = {
      {"Greek Arial", 400, 0x22, "Liberation Sans", false},
      {"Arial Greek", 700, 0x22, "Liberation Sans", true},
      {"Arial", 0, 0x22, "Liberation Sans", false},
      {"Times New Roman", 700, 0x12, "Liberation Serif", true},
      {"Courier New", 400, 0x31, "Liberation Mono", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const platform::FontInfo info =
        platform::measure_font(description(20, 10, c.weight, c.face, c.family));
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.family, c.expected_family);
    EXPECT_EQ(info.bold, c.bold);
  }
}

TEST_F(FontTest, UnknownFacesStillGiveAFont) {
  const LOGFONTA lf = description(18, 0, 400, "No Such Face Anywhere");
  const HFONT font = CreateFontIndirectA(&lf);
  ASSERT_NE(font, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(platform::font_info(font).file));
}

TEST_F(FontTest, HeightAndWidthDefaults) {
  struct Case {
    int height;
    int cell;
  } cases[] = {
      {0, 16},    // the default cell
      {-20, 22},  // a negative height is the em size: Liberation's cell is 1.117 em
      {24, 24},        {2000000, 1000},  // sizes are limited to 1000 pixels
      {INT_MIN, 1117},                   // an em of 1000 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // For -20 the cell is 20 * 1.117 = 22.34, so 22. For INT_MIN the limit applies to the em and
    // not to the cell, which is why 1117 may exceed 1000.
    EXPECT_EQ(platform::measure_font(description(c.height, 0, 400, "Arial")).cell_height, c.cell);
  }
  // With no width asked for, the face keeps its own proportions.
  const int narrow = platform::measure_font(description(24, 0, 400, "Arial")).avg_char_width;
  // Ten times the height should give about ten times the width; at 240 the average must lie
  // between 72 and 120 pixels.
  const int wide = platform::measure_font(description(240, 0, 400, "Arial")).avg_char_width;
  EXPECT_NEAR(narrow, wide / 10.0, 0.5);
  EXPECT_GT(wide, 0.3 * 240);
  EXPECT_LT(wide, 0.5 * 240);
}

// Ink of a text drawn in white on black: the sum of its coverage.
int ink(HFONT font, const char* text) {
  const HWND window = 7102;
  const platform::Surface* s = platform::create_client_surface(window, 200, 60);
  const HDC dc = GetDC(window);
  SelectObject(dc, font);
  // Opaque mode would paint the cell's background as well, and the sum would no longer be that of
  // the glyphs alone.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 5, 5, text, static_cast<int>(std::strlen(text)));
  ReleaseDC(window, dc);
  int sum = 0;
  for (int y = 0; y < s->height(); ++y)
    for (int x = 0; x < s->width(); ++x) sum += GetRValue(s->get_pixel(x, y));
  platform::destroy_client_surface(window);
  return sum;
}

TEST_F(FontTest, FacesWithoutABoldStyleAreMadeBold) {
  const char* face = "DejaVu Math TeX Gyre";  // a family with a regular face only
  const LOGFONTA regular = description(30, 0, FW_NORMAL, face);
  const LOGFONTA bold = description(30, 0, FW_BOLD, face);
  const platform::FontInfo info = platform::measure_font(bold);
  // Without this face another family is substituted, which may have a bold file of its own, and
  // the checks below would say nothing.
  if (info.family != face) GTEST_SKIP() << face << " is not installed";
  EXPECT_TRUE(info.bold);
  // Both weights use the same file, so the extra ink checked next, at least a fifth more, can only
  // come from emboldening.
  EXPECT_EQ(info.file, platform::measure_font(regular).file);
  EXPECT_GT(ink(CreateFontIndirectA(&bold), "Hello"),
            1.2 * ink(CreateFontIndirectA(&regular), "Hello"));
}

TEST_F(FontTest, NoDescriptionNoFont) {
  EXPECT_EQ(CreateFontIndirectA(nullptr), 0);
}

}  // namespace
