// The text format of menus and dialog templates, and their embedding.
#include "shell/platform/resource/resource_format.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "resources/program_resources.h"
#include "shell/platform/resource/resources.h"
#include "tests/support/fresh_platform.h"
#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace platform {
namespace {

TEST(MenuFormat, ReadsItemsPopupsAndSeparators) {
  auto m = parse_menu(R"(# a bar
item "TryE" 141
popup "&Help"   # nested entries
  item "Con\"tents\\" 162
  separator
  popup "More"
    item "Deep" 7
  end
end
item "Quit" 100
)");
  ASSERT_TRUE(m.value) << m.error;
  const auto& e = m.value->entries;
  // The entries of a pop-up are its children and do not count here: the bar has TryE, Help and
  // Quit.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].text, "TryE");
  EXPECT_EQ(e[0].id, 141);
  EXPECT_EQ(e[1].kind, MenuEntry::Kind::popup);
  EXPECT_EQ(e[1].text, "&Help");
  ASSERT_EQ(e[1].children.size(), 3u);
  EXPECT_EQ(e[1].children[0].text, "Con\"tents\\");
  EXPECT_EQ(e[1].children[0].id, 162);
  EXPECT_EQ(e[1].children[1].kind, MenuEntry::Kind::separator);
  // The inner "end" closes only "More", which thus has one child; the outer one closes Help.
  ASSERT_EQ(e[1].children[2].children.size(), 1u);
  EXPECT_EQ(e[1].children[2].children[0].id, 7);
  EXPECT_EQ(e[2].id, 100);
}

struct BadText {
  const char* text;
  // Searched for anywhere in the message, so a case can give just the part that matters.
  const char* error;  // a part of the message
};

TEST(MenuFormat, RefusesBadLinesNamingTheLine) {
  // Two kinds of number are told apart: 70000 is read but does not fit an id of 16 bits, while
  // 99999999999 is too large to be read at all. A pop-up left open is found only at the end of the
  // text, so it is named by its title and not by a line.
  const BadText cases[] = {
      {"item \"A\" 1\nitem \"B\"\n", "line 2: expected the item's id"},
      {"item B 1\n", "line 1: expected the item's text"},
      {"item \"A\" 70000\n", "line 1: the item's id 70000 is outside 0 to 65535"},
      {"item \"A\" 1 2\n", "line 1: unexpected '2'"},
      {"\n\nend\n", "line 3: \"end\" without a pop-up"},
      {"popup \"P\"\n item \"A\" 1\n", "pop-up \"P\" has no \"end\""},
      {"menuitem \"A\" 1\n", "line 1: unknown menu line \"menuitem\""},
      {"item \"A 1\n", "line 1: text without its closing quote"},
      {"item \"A\" 99999999999\n", "line 1: number out of range"},
      {"item \"A\" 1 ;\n", "line 1: unexpected character ';'"},
  };
  for (const auto& c : cases) {
    auto m = parse_menu(c.text);
    EXPECT_FALSE(m.value) << c.text;
    EXPECT_NE(m.error.find(c.error), std::string::npos) << c.text << " -> " << m.error;
  }
}

// The controls are told apart below by their place in this list. The scroll bar has no text, -1
// may be the id of several controls, and blanks are allowed around the comma and the x of the
// frame lines.
constexpr const char* kDialog = R"(# every kind of control
caption "Test \"one\""
at 10, 20
size 100 x 50
font 9 "Greek Arial"
style popup caption sysmenu modalframe
groupbox        -1  "Box"    1,2    30x40  group
autoradiobutton 11  "a"      3,4    5x6
ltext           -1  "left"   0,0    1x1
rtext           80  "right"  0,0    1x1
ctext           81  "mid"    0,0    1x1
hscrollbar      70           7,8    9x10
autocheckbox    12  "c"      0,0    1x1 disabled group
pushbutton      13  "p"      0,0    1x1
defpushbutton   14  "d"      0,0    1x1
)";

TEST(DialogFormat, ReadsFrameAndControlsInOrder) {
  auto d = parse_dialog(kDialog);
  ASSERT_TRUE(d.value) << d.error;
  EXPECT_EQ(d.value->caption, "Test \"one\"");
  EXPECT_EQ(d.value->x, 10);
  EXPECT_EQ(d.value->y, 20);
  EXPECT_EQ(d.value->w, 100);
  EXPECT_EQ(d.value->h, 50);
  EXPECT_EQ(d.value->font_size, 9);
  EXPECT_EQ(d.value->font_face, "Greek Arial");
  EXPECT_TRUE(d.value->has_style("sysmenu"));
  EXPECT_TRUE(d.value->has_style("modalframe"));
  const auto& c = d.value->controls;
  const char* kinds[] = {"groupbox",   "autoradiobutton", "ltext",      "rtext",        "ctext",
                         "hscrollbar", "autocheckbox",    "pushbutton", "defpushbutton"};
  // Must hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(c.size(), std::size(kinds));
  for (std::size_t i = 0; i < c.size(); ++i) EXPECT_STREQ(control_kind_name(c[i].kind), kinds[i]);
  EXPECT_EQ(c[0].id, -1);
  EXPECT_EQ(c[0].text, "Box");
  // The flag belongs to the control it is written on and does not pass to the next: the radio
  // button after the group box is without it.
  EXPECT_TRUE(c[0].group);
  EXPECT_FALSE(c[1].group);
  EXPECT_EQ(c[5].id, 70);
  EXPECT_EQ(c[5].text, "");
  EXPECT_EQ(c[5].x, 7);
  EXPECT_EQ(c[5].y, 8);
  EXPECT_EQ(c[5].w, 9);
  EXPECT_EQ(c[5].h, 10);
  // A control may have several flags, here "disabled group", and each is kept.
  EXPECT_TRUE(c[6].disabled);
  EXPECT_TRUE(c[6].group);
}

TEST(DialogFormat, FrameLinesAreOptionalExceptPositionAndSize) {
  // The least a dialog can be: no title, styles or controls, and still a valid template.
  auto d = parse_dialog("at 0,0\nsize 10x10\n");
  ASSERT_TRUE(d.value) << d.error;
  EXPECT_EQ(d.value->caption, "");
  EXPECT_TRUE(d.value->styles.empty());
  EXPECT_TRUE(d.value->controls.empty());
}

TEST(DialogFormat, RefusesBadLinesNamingTheLine) {
  // A missing "at" or "size" has no line to name, as it shows only once the whole text is read. Of
  // the negative ids only -1 is taken, so -2 is refused. Some rules look back at earlier lines:
  // "at" may come once, frame lines must stand before the first control, and a second default
  // button is named at its own line, 4.
  const BadText cases[] = {
      {"size 10x10\n", "no \"at\" line"},
      {"at 1,1\n", "no \"size\" line"},
      {"at 1,1\nsize 2x2\nat 3,3\n", "line 3: \"at\" given twice"},
      {"at 1 1\n", "line 1: expected ',' between x and y"},
      {"at 1,1\nsize 2,2\n", "line 2: expected 'x' between width and height"},
      {"at 1,1\nsize 2x-2\n", "line 2: height -2 is outside 0 to 32767"},
      {"at 1,1\nstyle popup child\n", "line 2: unknown style \"child\""},
      {"at 1,1\nsize 2x2\nbutton 1 \"a\" 0,0 1x1\n", "line 3: unknown dialog line \"button\""},
      {"at 1,1\nsize 2x2\npushbutton 1 \"a\" 0,0 1x1 tabstop\n",
       "line 3: unknown flag \"tabstop\""},
      {"at 1,1\nsize 2x2\npushbutton 1 \"a\" 0,0\n", "line 3: expected width"},
      {"at 1,1\nsize 2x2\npushbutton -2 \"a\" 0,0 1x1\n", "line 3: the control's id -2"},
      {"at 1,1\nsize 2x2\nltext -1 \"a\" 0,0 1x1\ncaption \"late\"\n",
       "line 4: \"caption\" after the first control"},
      {"at 1,1\nsize 2x2\ndefpushbutton 1 \"a\" 0,0 1x1\ndefpushbutton 2 \"b\" 0,0 1x1\n",
       "line 4: a second default push button"},
      {"at 1,1\nsize 2x2\nfont \"Arial\"\n", "line 3: expected the font size"},
  };
  for (const auto& c : cases) {
    auto d = parse_dialog(c.text);
    EXPECT_FALSE(d.value) << c.text;
    EXPECT_NE(d.error.find(c.error), std::string::npos) << c.text << " -> " << d.error;
  }
}

// Every file of resources/ is embedded byte for byte under its name and parses
// as the kind its extension names.
using ProgramResources = twtest::FreshPlatform;

TEST_F(ProgramResources, EveryFileIsEmbeddedAndParses) {
  // The fixture starts with a fresh platform, so the resources looked up below are those
  // registered here.
  register_program_resources();
  namespace fs = std::filesystem;
  // The loop goes over the source folder, not over what is embedded, so a file that was added but
  // not embedded fails the test.
  for (const auto& entry : fs::directory_iterator(twtest::source_file("resources"))) {
    const auto ext = entry.path().extension();
    if (ext != ".menu" && ext != ".dialog") continue;
    // The name leaves out the extension. A menu and a dialog file with the same stem would share
    // one resource, and at least one of them would fail the comparison unless their bytes were
    // equal.
    const std::string name = entry.path().stem().string();
    const std::string* embedded = find_resource(name);
    ASSERT_NE(embedded, nullptr) << name;
    EXPECT_EQ(*embedded, twtest::read_file(entry.path())) << name;
    // The extension alone chooses the parser, and an empty error means the text was accepted.
    std::string error =
        ext == ".menu" ? parse_menu(*embedded).error : parse_dialog(*embedded).error;
    EXPECT_EQ(error, "") << entry.path();
  }
}

}  // namespace
}  // namespace platform
