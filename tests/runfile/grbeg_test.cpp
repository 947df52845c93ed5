// The graph definitions reader, run on small sections.
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "graph/graphtable.h"
#include "runfile/runfile.h"
#include "shell/platform/gdi/gdi_objects.h"
#include "tests/runfile/runfile_fixture.h"

namespace {

// Line numbers (from 0) in graph_section_lines().
constexpr int kKread = 0;
// The sample section holds four kread lines, four kplot lines, the colour count, three colour
// lines and then the block of graph 15, from its pixel line to its y axis line. The constants from
// kG3 on are right only while the sample has three colours.
constexpr int kKplot = 4;
constexpr int kG1 = 8;
constexpr int kG2 = 9;
constexpr int kG3 = 12;
constexpr int kG4 = 13;
constexpr int kG5 = 14;
constexpr int kG6 = 15;
constexpr int kL1 = 16;
constexpr int kL2 = 17;
constexpr int kL3 = 18;
constexpr int kL4 = 19;
constexpr int kL5 = 20;

// Finding this line next after a run proves that the reader consumed exactly its section, neither
// stopping early nor running into what follows.
const char kSentinel[] = "the line after the section";

// Feeds grbeg a section from a stream and keeps three results for the tests: its return value, the
// log, and the line that would be read next. The graph table, colours, fonts and pens are globals,
// so a test that runs the reader several times resets them in between.
class GrbegTest : public RunFileTest {
 protected:
  // Runs grbeg on the lines, followed by one more line unless the stream is
  // to end with them, and keeps what the reader leaves as the next line.
  int run(const std::vector<std::string>& lines, int kprlv = 6, bool sentinel = true) {
    FILE* f = stream_of(join_lines(lines) + (sentinel ? std::string(kSentinel) + "\n" : ""));
    const int result = grbeg(kprlv, f, log_);
    char buffer[kLineBuf];
    // A failed read, as at the end of the stream, leaves an empty string here, so next_line_ never
    // keeps a value from an earlier run.
    next_line_ = wtrdfil(f, buffer) == 0 ? buffer : "";
    std::fclose(f);
    return result;
  }

  std::string next_line_;
};

// Builds the smallest complete section around a given first kread line: three more kread lines,
// four kplot lines, the count and the colours. A negative count is written as it is but adds no
// colour lines.
std::vector<std::string> zeros_section(const std::string& kread0, int ncolours) {
  std::vector<std::string> lines = {kread0};
  while (lines.size() < 8) lines.push_back("0 0 0 0 0 0 0 0 0 0");
  lines.push_back(std::to_string(ncolours));
  for (int i = 0; i < ncolours; ++i) lines.push_back("1 2 3");
  return lines;
}

TEST_F(GrbegTest, TracesEveryLineAboveLevel5) {
  ASSERT_EQ(run(graph_section_lines()), 0);
  EXPECT_EQ(next_line_, kSentinel);
  const auto h = [](int handle) { return std::to_string(handle); };
  // The list is built after the run because font and pen handles are known only then. Its order is
  // part of the check: fonts and pens come last, after the graph blocks have been read. Pen
  // colours are packed, so 255 0 128 appears as 255 + 128 * 65536 = 8388863.
  const std::vector<std::string> expected = {
      "grbeg:7 kread = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:7 kread = 0 0 0 0 0 1 0 0 0 0",
      "grbeg:7 kread = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:7 kread = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:8 kplot = 1 2 3 4 5 6 7 8 9 10",
      "grbeg:8 kplot = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:8 kplot = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:8 kplot = 0 0 0 0 0 0 0 0 0 0",
      "grbeg:g1 nclr= 3",
      "grbeg:g2 i,red,grn,blu= 0 255 255 255",
      "grbeg:g2 i,red,grn,blu= 1 0 0 0",
      "grbeg:g2 i,red,grn,blu= 2 255 0 128",
      "grbeg:g3 i,ixy0..ixy1er 15 100 400 0 0 10 300 500 500 ",
      "grbeg:g4 i,idx,xsc,ysc= 15 0 100.000000 50.000000",
      "dt3BEG:g5 i,ipapr=15   1 2 3 4 5 6 7 8 9 10",
      "dt3BEG:g6 i,rppar=15  0.500000 1.500000 2.500000 3.500000 4.500000 5.500000 6.500000 "
      "7.500000 8.500000 9.500000",
      "grbeg:l1 i,nplbl,iynx,iyny=15 1 1 1",
      "grbeg:l2 i,j,xplbl..lblfnt=15 0 1.000000 1.000000 -4 2 2 0",
      "grbeg:l3 i,j,labl=15 0 psi(x)",
      "grbeg:l4 i,xp0..xhm=15 0.000000 0.000000 2.000000 0.500000 1.000000",
      "grbeg:l5 i,yp0..yhm=15 0.000000 -1.000000 1.000000 0.500000 1.000000",
      "grbeg setup font i,hfontga[i]= 0 " + h(hfontga[0]),
      "grbeg setup font i,hfontga[i]= 1 " + h(hfontga[1]),
      "grbeg setup font i,hfontga[i]= 2 " + h(hfontga[2]),
      "grbeg: pens i,clrstd[i],hpen[i] 0 16777215 " + h(hpen[0]),
      "grbeg: pens i,clrstd[i],hpen[i] 1 0 " + h(hpen[1]),
      "grbeg: pens i,clrstd[i],hpen[i] 2 8388863 " + h(hpen[2]),
  };
  EXPECT_EQ(log_lines(), expected);

  const GraphDef& g = grdef[kSectionGraph];
  EXPECT_EQ(g.ixy1er.y, 500);
  EXPECT_DOUBLE_EQ(g.ysc, 50.0);
  EXPECT_EQ(g.ipapr[9], 10);
  EXPECT_DOUBLE_EQ(g.rppar[9], 9.5);
  EXPECT_EQ(g.lbl[0].lbldx, -4);
  EXPECT_STREQ(g.lbl[0].labl, "psi(x)");  // only the first word of the line
  EXPECT_DOUBLE_EQ(g.ypmin, -1.0);
  // The first kplot line counts from 1 to 10, so graph 4 receives 5.
  EXPECT_EQ(grdef[4].kplot, 5);
}

TEST_F(GrbegTest, Level5WritesNoTraceLine) {
  // Level 5 is the highest silent level. The section is still read in full, which the label below
  // confirms.
  ASSERT_EQ(run(graph_section_lines(), 5), 0);
  EXPECT_EQ(log_text(), "");
  EXPECT_STREQ(grdef[kSectionGraph].lbl[0].labl, "psi(x)");
}

TEST_F(GrbegTest, CreatesTheFontsAndOnePenPerColour) {
  ASSERT_EQ(run(graph_section_lines()), 0);
  // The sizes are compared within one unit, because the font that GDI selects need not match the
  // requested cell exactly.
  const int heights[] = {20, 16, 30};
  const int widths[] = {10, 8, 15};
  for (int i = 0; i < kNumFonts; ++i) {
    EXPECT_NE(hfontga[i], 0);
    const platform::FontInfo font = platform::font_info(hfontga[i]);
    EXPECT_TRUE(font.valid);
    EXPECT_EQ(font.requested_face, "Greek Arial");
    EXPECT_TRUE(font.bold);
    EXPECT_NEAR(font.cell_height, heights[i], 1);
    EXPECT_NEAR(font.avg_char_width, widths[i], 1);
  }
  EXPECT_NE(hfontga[0], hfontga[1]);
  EXPECT_NE(hfontga[1], hfontga[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(hpen[i], 0);
    const platform::PenInfo pen = platform::pen_info(hpen[i]);
    EXPECT_TRUE(pen.valid);
    EXPECT_EQ(pen.style, PS_SOLID);
    // In GDI a pen of width 0 draws lines one pixel wide whatever the mapping mode.
    EXPECT_EQ(pen.width, 0);
    EXPECT_EQ(pen.color, clrstd[i]);
  }
  // Three colours fill slots 0 to 2, and the slot after them stays empty.
  EXPECT_EQ(hpen[3], 0);
}

TEST_F(GrbegTest, NoBlocksLeaveEveryGraphFieldZero) {
  // 9 + nclr lines; fonts and pens exist even so.
  ASSERT_EQ(run(zeros_section("0 0 0 0 0 0 0 0 0 0", 2)), 0);
  EXPECT_EQ(next_line_, kSentinel);
  GraphDef zero;
  // memset also clears the padding between the fields, which the memcmp below compares along with
  // them; plain initialisation would not promise that.
  std::memset(&zero, 0, sizeof zero);
  for (int i = 0; i < kNumGraphs; ++i)
    EXPECT_EQ(std::memcmp(&grdef[i], &zero, sizeof zero), 0) << "graph " << i;
  EXPECT_NE(hfontga[2], 0);
  EXPECT_NE(hpen[1], 0);
}

TEST_F(GrbegTest, NoColoursGiveNoPens) {
  // A count of zero or less is accepted and means that no colour line follows, so the sentinel
  // must be the next line in both cases.
  for (int n : {0, -2}) {
    reset_reader_globals();
    ASSERT_EQ(run(zeros_section("0 0 0 0 0 0 0 0 0 0", n)), 0);
    EXPECT_EQ(next_line_, kSentinel) << n;
    for (int i = 0; i < kMaxColours; ++i) EXPECT_EQ(hpen[i], 0);
    EXPECT_EQ(log_text().find("pens"), std::string::npos);
    EXPECT_NE(hfontga[0], 0);
  }
}

struct ColourCase {
  const char* line;
  COLORREF packed;
};

// A packed colour is red + green * 256 + blue * 65536. The components have to be cut to 8 bits
// before they are packed, or 256 in green would spill into blue. 513 is 2 * 256 + 1 and keeps 1,
// -256 keeps 0, and -255 keeps 1.
TEST_F(GrbegTest, ColoursKeepTheLow8BitsOfEachComponent) {
  const ColourCase cases[] = {
      {"255 0 128", 255 + 128 * 65536},
      {"256 0 0", 0},
      {"-1 0 0", 255},
      {"0 -1 0", 255 * 256},
      {"0 256 -1", 255 * 65536},
      {"1 2 3", 1 + 2 * 256 + 3 * 65536},
      {"513 -256 -255", 1 + 0 + 1 * 65536},
  };
  for (const ColourCase& c : cases) {
    reset_reader_globals();
    std::vector<std::string> lines = zeros_section("0 0 0 0 0 0 0 0 0 0", 1);
    lines[kG2] = c.line;
    ASSERT_EQ(run(lines), 0) << c.line;
    EXPECT_EQ(clrstd[0], c.packed) << c.line;
    EXPECT_EQ(platform::pen_info(hpen[0]).color, c.packed) << c.line;
  }
  // The trace shows the components as read.
  EXPECT_NE(log_text().find("grbeg:g2 i,red,grn,blu= 0 513 -256 -255\n"), std::string::npos);
}

TEST_F(GrbegTest, BlocksFollowInGraphOrderAndHaveTheirShapes) {
  // kread 1 for graph 10 and 2 for graph 16 announce blocks; -1 for graph 3
  // does not. Graph 10: two labels and an x axis only (10 lines); graph 16:
  // no label and no axis (5 lines).
  std::vector<std::string> lines = {
      "0 0 0 -1 0 0 0 0 0 0",
      "1 0 0 0 0 0 2 0 0 0",
      "0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0 0",
  };
  for (int k = 0; k < 4; ++k) lines.push_back("0 0 0 0 0 0 0 0 0 0");
  // With two colours a label may use colour 0 or 1, and the two labels of graph 10 use one each.
  lines.push_back("2");
  lines.push_back("255 255 255");
  lines.push_back("0 0 0");
  // After the four fixed lines, "2 1 0" announces two labels, an x axis and no y axis. The labels
  // come as pairs of a placement line and a text line, followed by the x axis line.
  const std::vector<std::string> block10 = {
      "10 1 1 1 1 1 1 1",
      "1 2.0 3.0",
      "0 0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0 0",
      "2 1 0",
      "0.5 0.5 0 0 1 1",
      "first",
      "1.5 1.5 2 3 0 2",
      "second# not part of the label",
      "0.1 0 1 0.5 1",
  };
  const std::vector<std::string> block16 = {
      "16 2 2 2 2 2 2 2", "2 4.0 6.0", "0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0", "0 0 0",
  };
  lines.insert(lines.end(), block10.begin(), block10.end());
  lines.insert(lines.end(), block16.begin(), block16.end());

  ASSERT_EQ(run(lines), 0);
  EXPECT_EQ(next_line_, kSentinel);
  EXPECT_EQ(grdef[10].ixy0.x, 10);
  EXPECT_EQ(grdef[16].ixy0.x, 16);
  EXPECT_EQ(grdef[3].ixy0.x, 0);
  EXPECT_STREQ(grdef[10].lbl[1].labl, "second");
  EXPECT_EQ(grdef[10].lbl[1].lblfnt, 2);
  EXPECT_DOUBLE_EQ(grdef[10].xp0, 0.1);
  // No y axis line was read for graph 10, so its y fields stay at zero. The same holds for the x
  // fields of graph 16 below.
  EXPECT_DOUBLE_EQ(grdef[10].yp0, 0.0);
  EXPECT_DOUBLE_EQ(grdef[16].xp0, 0.0);
  EXPECT_DOUBLE_EQ(grdef[16].ysc, 6.0);

  // One such trace line is written per block, so this list shows both how many blocks were read
  // and in which order.
  std::vector<std::string> g3_lines;
  for (const auto& line : log_lines())
    if (line.rfind("grbeg:g3", 0) == 0) g3_lines.push_back(line);
  const std::vector<std::string> expected = {
      "grbeg:g3 i,ixy0..ixy1er 10 10 1 1 1 1 1 1 1 ",
      "grbeg:g3 i,ixy0..ixy1er 16 16 2 2 2 2 2 2 2 ",
  };
  EXPECT_EQ(g3_lines, expected);
}

// The numbers are stored before their count is checked. A failed run therefore leaves graph 15
// partly filled: seven values are in place and the eighth is still zero, so the table must not be
// taken as unchanged after -1.
TEST_F(GrbegTest, FieldsBeforeAShortCountKeepTheirValues) {
  std::vector<std::string> lines = graph_section_lines();
  lines[kG3] = "1 2 3 4 5 6 7";
  EXPECT_EQ(run(lines), -1);
  const GraphDef& g = grdef[kSectionGraph];
  EXPECT_EQ(g.ixy0.x, 1);
  EXPECT_EQ(g.ixy1er.x, 7);
  EXPECT_EQ(g.ixy1er.y, 0);
  EXPECT_EQ(hfontga[0], 0);  // no font exists after a failure in the section
  EXPECT_EQ(hpen[0], 0);
}

// Each case breaks one line of the section: it is missing (the section ends
// before it) or replaced. The section fails with exactly one trouble line,
// at any level, and nothing is read after it.
struct TroubleCase {
  // Becomes the end of the GoogleTest test name, so it has to be unique and made of letters,
  // digits and underscores.
  const char* name;
  int line;
  std::optional<std::string> text;  // none: the stream ends before the line
  // The whole log line, compared for equality, including its uneven prefixes such as grbegrdgr and
  // dt3BEG. Rewording a message in the reader means changing it here too.
  const char* trouble;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const TroubleCase& c, std::ostream* os) {
  *os << c.name;
}

// 59 characters is the longest label accepted and 60 the shortest refused. Both strings must be
// defined above the case tables, since objects in one source file are initialised in the order of
// their definition and the tables copy them.
const std::string kLabel59(59, 'w');
const std::string kLabel60(60, 'w');

// The first group leaves out or shortens a line: nread is the number of values converted, 0 for a
// word where a number belongs and -1 for a blank line. The refused values mostly sit just past a
// limit: colour 3 with three colours, font 3, axis mode 3, pixel 32768. Tick steps matter where
// the axis end lies above its start; a range of 1 in steps of 0.00006103515625 would need 16384
// ticks and is refused.
const TroubleCase kTroubleCases[] = {
    {"kread_missing", kKread, std::nullopt, "grbeg:7 trouble from wtrdfil"},
    {"kread_short", kKread + 2, "0 0 0", "grbeg:7 trouble nread= 3"},
    {"kplot_missing", kKplot, std::nullopt, "grbeg:8 trouble from wtrdfil"},
    {"kplot_blank", kKplot + 1, "", "grbeg:8 trouble nread= -1"},
    {"g1_missing", kG1, std::nullopt, "grbeg:g1 trouble from wtrdfil"},
    {"g1_not_a_number", kG1, "x", "grbeg:g1 trouble nread= 0"},
    {"g2_missing", kG2 + 1, std::nullopt, "grbeg:g2 trouble from wtrdfil"},
    {"g2_short", kG2, "1 2", "grbeg:g2 trouble nread= 2"},
    {"g3_missing", kG3, std::nullopt, "grbeg:g3 trouble from wtrdfil i= 15"},
    {"g3_seven_numbers", kG3, "1 2 3 4 5 6 7", "grbeg:g3 trouble i,nread=15 7"},
    {"g4_missing", kG4, std::nullopt, "grbeg:g4 trouble from wtrdfil i= 15"},
    {"g4_short", kG4, "1 2.0", "grbeg:g4 trouble i,nread=15 2"},
    {"g5_missing", kG5, std::nullopt, "grbegrdgr:g5 trouble from wtrdfil i= 15"},
    {"g5_short", kG5, "1", "dt3BEG:g5 trouble i,nread=15 1"},
    {"g6_missing", kG6, std::nullopt, "dt3BEG:g6 trouble from wtrdfil i= 15"},
    {"g6_short", kG6, "1 2 3 4 5 6 7 8 9", "dt3BEG:g6 trouble i,nread=15 9"},
    {"l1_missing", kL1, std::nullopt, "grbeg:l1 trouble from wtrdfil i= 15"},
    {"l1_short", kL1, "1 1", "grbeg:l1 trouble i,nread=15 2"},
    {"l2_missing", kL2, std::nullopt, "grbeg:l2 trouble from wtrdfil i= 15"},
    {"l2_short", kL2, "1 1 1", "grbeg:l2 trouble i,j,nread=15 0 3"},
    {"l3_missing", kL3, std::nullopt, "grbeg:l3 trouble from wtrdfil i= 15"},
    {"l3_blank", kL3, "", "grbeg:l3 trouble i,j,nread=15 0 -1"},
    {"l3_comment_only", kL3, "#psi", "grbeg:l3 trouble i,j,nread=15 0 -1"},
    {"l4_missing", kL4, std::nullopt, "grbeg:l4 trouble from wtrdfil i= 15"},
    {"l4_short", kL4, "0 0 2", "grbeg:l4 trouble i,nread=15 3"},
    {"l5_missing", kL5, std::nullopt, "grbeg:l5 trouble from wtrdfil i= 15"},
    {"l5_short", kL5, "0 -1 1 0.5", "grbeg:l5 trouble i,nread=15 4"},
    // Refused values.
    {"too_many_colours", kG1, "25", "grbeg:g1 trouble nclr= 25"},
    {"too_many_labels", kL1, "31 1 1", "grbeg:l1 trouble i,nplbl=15 31"},
    {"x_axis_mode_3", kL1, "1 3 1", "grbeg:l1 trouble i,iynx=15 3"},
    {"x_axis_mode_negative", kL1, "1 -1 1", "grbeg:l1 trouble i,iynx=15 -1"},
    {"y_axis_mode_3", kL1, "1 1 3", "grbeg:l1 trouble i,iyny=15 3"},
    {"y_axis_mode_negative", kL1, "1 1 -2", "grbeg:l1 trouble i,iyny=15 -2"},
    {"label_colour_nclr", kL2, "1.0 1.0 -4 2 3 0", "grbeg:l2 trouble i,j,lblclr=15 0 3"},
    {"label_colour_negative", kL2, "1.0 1.0 -4 2 -1 0", "grbeg:l2 trouble i,j,lblclr=15 0 -1"},
    {"label_font_3", kL2, "1.0 1.0 -4 2 2 3", "grbeg:l2 trouble i,j,lblfnt=15 0 3"},
    {"label_font_negative", kL2, "1.0 1.0 -4 2 2 -1", "grbeg:l2 trouble i,j,lblfnt=15 0 -1"},
    {"label_of_60", kL3, kLabel60 + " short", "grbeg:l3 trouble i,j,lablen=15 0 60"},
    {"label_of_89", kL3, std::string(89, 'z'), "grbeg:l3 trouble i,j,lablen=15 0 89"},
    {"x_tick_zero", kL4, "0 0 2 0 1", "grbeg:l4 trouble i,xptic,xhm=15 0.000000 1.000000"},
    {"x_tick_negative", kL4, "0 0 2 -0.5 1", "grbeg:l4 trouble i,xptic,xhm=15 -0.500000 1.000000"},
    {"x_tick_nan", kL4, "0 0 2 nan 1", "grbeg:l4 trouble i,xptic,xhm=15 nan 1.000000"},
    {"x_tick_billions", kL4, "0 0 2.4 1e-9 0.5",
     "grbeg:l4 trouble i,xptic,xhm=15 0.000000 0.500000"},
    {"y_ticks_16384", kL5, "0 0 1 0.00006103515625 1",
     "grbeg:l5 trouble i,yptic,yhm=15 0.000061 1.000000"},
    {"x_long_tick_zero", kL4, "0 0 2 0.5 0", "grbeg:l4 trouble i,xptic,xhm=15 0.500000 0.000000"},
    {"y_tick_zero", kL5, "0 -1 1 0 1", "grbeg:l5 trouble i,yptic,yhm=15 0.000000 1.000000"},
    {"y_long_tick_zero", kL5, "0 -1 1 0.5 -0",
     "grbeg:l5 trouble i,yptic,yhm=15 0.500000 -0.000000"},
    // Pixels beyond the window's coordinate range, and reals that are not
    // finite, which no pixel arithmetic can take.
    {"erase_from_minus_to_plus_2e9", kG3, "100 400 0 0 -2000000000 300 2000000000 500",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 100 400 0 0 -2000000000 300 2000000000 500"},
    {"origin_x_int_max", kG3, "2147483647 400 0 0 10 300 500 500",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 2147483647 400 0 0 10 300 500 500"},
    {"origin_y_int_min", kG3, "100 -2147483648 0 0 10 300 500 500",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 100 -2147483648 0 0 10 300 500 500"},
    {"second_pair_32768", kG3, "100 400 0 32768 10 300 500 500",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 100 400 0 32768 10 300 500 500"},
    {"erase_corner_minus_32768", kG3, "100 400 0 0 10 300 500 -32768",
     "grbeg:g3 trouble i,ixy0..ixy1er=15 100 400 0 0 10 300 500 -32768"},
    {"x_scale_nan", kG4, "0 nan 50.0", "grbeg:g4 trouble i,xsc,ysc=15 nan 50.000000"},
    {"y_scale_inf", kG4, "0 100.0 -inf", "grbeg:g4 trouble i,xsc,ysc=15 100.000000 -inf"},
    {"spare_real_nan", kG6, "0 0 0 0 0 0 nan 0 0 0", "dt3BEG:g6 trouble i,n,rppar=15 6 nan"},
    {"label_offset_int_max", kL2, "1.0 1.0 2147483647 2 2 0",
     "grbeg:l2 trouble i,j,xplbl..lbldy=15 0 1.000000 1.000000 2147483647 2"},
    {"label_offset_minus_32768", kL2, "1.0 1.0 -4 -32768 2 0",
     "grbeg:l2 trouble i,j,xplbl..lbldy=15 0 1.000000 1.000000 -4 -32768"},
    {"label_place_inf", kL2, "inf 1.0 -4 2 2 0",
     "grbeg:l2 trouble i,j,xplbl..lbldy=15 0 inf 1.000000 -4 2"},
    {"x_origin_nan", kL4, "nan 0 2 0.5 1",
     "grbeg:l4 trouble i,xp0..xhm=15 nan 0.000000 2.000000 0.500000 1.000000"},
    {"x_start_nan", kL4, "0 nan 2 0.5 1",
     "grbeg:l4 trouble i,xp0..xhm=15 0.000000 nan 2.000000 0.500000 1.000000"},
    {"x_long_tick_inf", kL4, "0 0 2 0.5 inf",
     "grbeg:l4 trouble i,xp0..xhm=15 0.000000 0.000000 2.000000 0.500000 inf"},
    {"y_start_inf", kL5, "0 inf 1 0.5 1",
     "grbeg:l5 trouble i,yp0..yhm=15 0.000000 inf 1.000000 0.500000 1.000000"},
    {"y_origin_inf_without_ticks", kL5, "inf 1 -1 0 0",
     "grbeg:l5 trouble i,yp0..yhm=15 inf 1.000000 -1.000000 0.000000 0.000000"},
};

class GrbegTroubleTest : public GrbegTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(GrbegTroubleTest, WritesOneTroubleLineAtAnyLevel) {
  const TroubleCase& c = GetParam();
  // Level 0 writes no trace and level 6 writes all of it, so the pair shows that trouble is
  // reported regardless of the level.
  for (int level : {0, 6}) {
    reset_reader_globals();
    std::vector<std::string> lines = graph_section_lines();
    if (c.text)
      lines[c.line] = *c.text;
    else
      lines.resize(c.line);
    // The log keeps growing over both levels, so the checks below count from this point on.
    const size_t before = log_lines().size();
    // A case without text cuts the section just before its line. The sentinel is then left off
    // too, because the reader would otherwise take it for the missing line.
    EXPECT_EQ(run(lines, level, c.text.has_value()), -1);
    const std::vector<std::string> log = log_lines();
    ASSERT_GT(log.size(), before);
    EXPECT_EQ(log.back(), c.trouble) << "level " << level;
    int troubles = 0;
    for (size_t n = before; n < log.size(); ++n)
      troubles += log[n].find("trouble") != std::string::npos;
    EXPECT_EQ(troubles, 1) << "level " << level;
    // At level 0 the trouble line must be the whole output; at level 6 the trace lines read before
    // the failure come first.
    if (level == 0) {
      EXPECT_EQ(log.size() - before, 1u);
    }
    // Nothing is read after the failing line.
    if (c.text) {
      // When the y axis line, the last of the section, is the broken one, the next line is the
      // sentinel; otherwise it is the following line of the section.
      const bool last = c.line + 1 == static_cast<int>(lines.size());
      EXPECT_EQ(next_line_, last ? kSentinel : lines[c.line + 1]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, GrbegTroubleTest, ::testing::ValuesIn(kTroubleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Values at the edges of what is accepted.
struct AcceptCase {
  // Used as the test name suffix, under the same naming rules as in the trouble cases.
  const char* name;
  int line;
  std::string text;
};
void PrintTo(const AcceptCase& c, std::ostream* os) {
  *os << c.name;
}

// These are the counterparts of the refused values, one step inside the limits: a label of 59,
// pixels at 32767 on either side of zero, and 8192 ticks from a step of 1 / 8192. An axis whose
// end is not above its start may have zero or negative steps, and a long tick may be negative.
// Very large reals pass as long as they are finite.
const AcceptCase kAcceptCases[] = {
    {"label_colour_last", kL2, "1.0 1.0 -4 2 2 0"},
    {"label_font_2", kL2, "1.0 1.0 -4 2 0 2"},
    {"label_of_59", kL3, kLabel59},
    {"axis_modes_2", kL1, "1 2 2"},
    {"x_axis_without_ticks", kL4, "0 2 2 0 0"},
    {"x_axis_reversed", kL4, "0 3 2 -1 0"},
    {"x_long_tick_negative", kL4, "0 0 2 0.5 -1"},
    {"y_axis_without_ticks", kL5, "0 1 -1 0 0"},
    {"y_ticks_8192", kL5, "0 0 1 0.0001220703125 1"},
    {"pixels_at_plus_32767", kG3, "32767 32767 32767 32767 32767 32767 32767 32767"},
    {"pixels_at_minus_32767", kG3, "-32767 -32767 -32767 -32767 -32767 -32767 -32767 -32767"},
    {"label_offsets_at_the_range", kL2, "1.0 1.0 32767 -32767 2 0"},
    {"huge_finite_reals", kG6, "1e308 -1e308 0 0 0 0 0 0 0 0"},
    {"huge_finite_scales", kG4, "0 1e308 -1e308"},
};

class GrbegAcceptTest : public GrbegTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(GrbegAcceptTest, ReadsTheSection) {
  const AcceptCase& c = GetParam();
  std::vector<std::string> lines = graph_section_lines();
  lines[c.line] = c.text;
  // Runs at the default level 6, so the trace of every line is written as well and must not
  // contain the word trouble.
  EXPECT_EQ(run(lines), 0);
  EXPECT_EQ(next_line_, kSentinel);
  EXPECT_EQ(log_text().find("trouble"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Values, GrbegAcceptTest, ::testing::ValuesIn(kAcceptCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Fills the colour, label and text limits at the same time, so an array one element too short
// would show in the last pen, the last label or the graph stored behind.
TEST_F(GrbegTest, TablesFilledToCapacity) {
  // 24 colours, 30 labels of 59 characters each.
  std::vector<std::string> lines = zeros_section("1 0 0 0 0 0 0 0 0 0", 24);
  lines.push_back("0 0 0 0 0 0 0 0");
  lines.push_back("0 1 1");
  lines.push_back("0 0 0 0 0 0 0 0 0 0");
  lines.push_back("0 0 0 0 0 0 0 0 0 0");
  // Thirty labels and no axes, so the section ends with the text of the last label.
  lines.push_back("30 0 0");
  for (int j = 0; j < kMaxLabels; ++j) {
    // Colour 23 and font 2 are the highest indices allowed with 24 colours and three fonts.
    lines.push_back("0 0 0 0 23 2");
    // The number runs from 10 to 39 and so always takes two characters, which brings the text to
    // exactly 59. The last label, j = 29, is 57 times the letter d followed by 39.
    lines.push_back(std::string(kMaxLabelChars - 2, static_cast<char>('a' + j % 26)) +
                    std::to_string(j + 10));
  }
  ASSERT_EQ(run(lines, 0), 0);
  EXPECT_EQ(next_line_, kSentinel);
  EXPECT_EQ(nclr, 24);
  EXPECT_NE(hpen[23], 0);
  EXPECT_EQ(grdef[0].nplbl, 30);
  // The full length shows that the longest label is stored uncut, and the two digits below show
  // that it is the last one read.
  EXPECT_EQ(std::strlen(grdef[0].lbl[29].labl), 59u);
  EXPECT_EQ(std::string(grdef[0].lbl[29].labl).substr(57), "39");
  EXPECT_EQ(grdef[1].kread, 0);  // the table after graph 0 is untouched
}

}  // namespace
