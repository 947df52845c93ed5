// The browser build's resolver, run here against the machine's own copy of
// the fonts the site carries: for the faces the program asks for, it picks
// what fontconfig picks, so the two builds draw the same glyphs.
#include "shell/platform/gdi/font/embedded_fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "shell/platform/gdi/font/font_resolve.h"

namespace {

constexpr const char* kFolder = "/usr/share/fonts/truetype/liberation2";

LOGFONTA description(int weight, const char* face, BYTE family = 0x22) {
  LOGFONTA lf{};
  lf.lfHeight = 20;
  lf.lfWidth = 10;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = family;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

TEST(EmbeddedFonts, PickWhatFontconfigPicksForTheProgramsFaces) {
  for (const LOGFONTA& lf :
       {description(FW_BOLD, "Greek Arial"), description(FW_NORMAL, "Greek Arial"),
        description(FW_BOLD, "Arial Greek"), description(0, "Arial"),
        description(FW_BOLD, "Liberation Sans")}) {
    SCOPED_TRACE(::testing::Message() << lf.lfFaceName << " " << lf.lfWeight);
    const std::vector<platform::FontMatch> system = platform::resolve_font(lf);
    const std::vector<platform::FontMatch> carried = platform::resolve_embedded_font(lf, kFolder);
    ASSERT_FALSE(system.empty());
    ASSERT_FALSE(carried.empty());
    EXPECT_EQ(std::filesystem::path(carried[0].file), std::filesystem::path(system[0].file));
    EXPECT_EQ(carried[0].family, system[0].family);
    EXPECT_EQ(carried[0].style, system[0].style);
    EXPECT_EQ(carried[0].bold, system[0].bold);
    EXPECT_EQ(carried[0].embolden, system[0].embolden);
  }
}

TEST(EmbeddedFonts, EveryFaceStillGetsACarriedFont) {
  struct Case {
    const char* face;
    int weight;
    BYTE family;
    const char* style;
    bool embolden;
  } cases[] = {
      {"No Such Face", FW_NORMAL, 0x22, "Regular", false},
      {"Courier New", FW_BOLD, 0x31, "Bold", false},  // a monospace ask: the carried sans, bold
      {"", FW_BOLD, 0x20, "Bold", false},             // the system font's description
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const std::vector<platform::FontMatch> m =
        platform::resolve_embedded_font(description(c.weight, c.face, c.family), kFolder);
    ASSERT_EQ(m.size(), 2u);  // the nearest weight first, the other as a fallback
    EXPECT_EQ(m[0].family, "Liberation Sans");
    EXPECT_EQ(m[0].style, c.style);
    EXPECT_EQ(m[0].embolden, c.embolden);
    EXPECT_TRUE(std::filesystem::is_regular_file(m[0].file)) << m[0].file;
    EXPECT_EQ(m[1].embolden, c.weight >= FW_BOLD);  // the regular face made bold
  }
}

}  // namespace
