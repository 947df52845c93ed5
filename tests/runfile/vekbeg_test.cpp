// The run-file reader, run on small run files in a private working directory.
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "graph/graphtable.h"
#include "model/wellmodel.h"
#include "runfile/runfile.h"
#include "tests/runfile/runfile_fixture.h"

namespace {

// Line numbers (from 0) of the run file below.
constexpr int kLine3 = 2;
constexpr int kLine4 = 3;
constexpr int kLine5 = 4;
constexpr int kBrackets = 5;  // 4·ntype·nint = 8 lines
// The eight bracket lines fill 5 to 12, so ipar stands at 13. A change to the widths or types in
// run_file_lines() moves this and the constants after it.
constexpr int kIpar = 13;
constexpr int kRpar = 14;
constexpr int kSection = 15;
// The graph section has 21 lines, so the closing level stands at 15 + 21 = 36.
constexpr int kLast = 36;

// Brackets that tell their own place: width i, band k, state s.
double lower_bracket(int i, int k, int s) {
  // The steps are chosen so that no two places share a value: eight states span 3.5, less than the
  // 5 between bands, and a width adds 10. Width 1, band 1, state 7 gives 10 + 5 + 3.5 = 18.5. A
  // swapped index therefore shows up as a wrong number.
  return 10.0 * i + 5.0 * k + 0.5 * s;
}
double upper_bracket(int i, int k, int s) {
  // A quarter lies between two states' lower values, so an upper bracket can't be mistaken for a
  // lower one. Multiples of 0.25 are exact in binary and in the six decimals of to_string, which
  // lets the tests compare with EXPECT_EQ.
  return lower_bracket(i, k, s) + 0.25;
}

// One line holds all the states of one width and band, for either the lower or the upper side.
std::string bracket_line(bool upper, int i, int k) {
  std::string line;
  for (int s = 0; s < kMaxStates; ++s)
    line += std::to_string(upper ? upper_bracket(i, k, s) : lower_bracket(i, k, s)) + " ";
  return line;
}

// One well-count type, two widths, and the shared graph section.
std::vector<std::string> run_file_lines(int level3 = 2, int level_last = 3) {
  std::vector<std::string> lines = {
      "  Tunwel run file # of the tests",
      "fixture",
      std::to_string(level3) + " 0 66",
      "1 5.1232 0.002",
      "2 0.02 0.004 0.000001",
  };
  // Width is the outer loop and band the inner one, with lower before upper, so a bracket line
  // stands at kBrackets + 4i + 2k, plus 1 for upper. The trouble cases count on this: kBrackets +
  // 6 is the lower line of width 1, band 1.
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      lines.push_back(bracket_line(false, i, k));
      lines.push_back(bracket_line(true, i, k));
    }
  lines.push_back("1 2 3 4 5 6 7 8 9 10");
  lines.push_back("0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0");
  for (const auto& line : graph_section_lines()) lines.push_back(line);
  lines.push_back(std::to_string(level_last));
  return lines;
}

bool starts_with(const std::string& s, const std::string& prefix) {
  // With a string shorter than the prefix, compare looks at the whole string and finds it
  // different, so the result is false and nothing is thrown.
  return s.compare(0, prefix.size(), prefix) == 0;
}

class VekbegTest : public RunFileTest {};

TEST_F(VekbegTest, ReadsTheWholeFileWithItsTraceLines) {
  write_run_file(join_lines(run_file_lines()));
  // An assertion that stops the test, since the values below mean nothing after a load that ended
  // early.
  ASSERT_EQ(vekbeg(), 1);

  EXPECT_EQ(wm.kprlv, 3);  // the last line's level replaces line 3's
  EXPECT_EQ(wm.kprlv2, 0);
  EXPECT_EQ(wm.irop, 66);
  EXPECT_EQ(wm.ntype, 1);
  EXPECT_DOUBLE_EQ(wm.efac, 5.1232);
  EXPECT_DOUBLE_EQ(wm.dxplt, 0.002);
  EXPECT_EQ(wm.nint, 2);
  EXPECT_DOUBLE_EQ(wm.xwid0, 0.02);
  EXPECT_DOUBLE_EQ(wm.xwidint, 0.004);
  EXPECT_DOUBLE_EQ(wm.tol, 1e-6);
  for (int j = 0; j < kMaxTypes; ++j)
    for (int k = 0; k < kMaxBands; ++k)
      for (int s = 0; s < kMaxStates; ++s)
        for (int i = 0; i < kMaxWidths; ++i) {
          // The file covers type 0 and widths 0 and 1. The rest of both tables must still hold the
          // zeros of the reset, so a value stored in a wrong place fails here twice: where it
          // landed and where it is absent.
          const bool in_file = j < 1 && i < 2;
          EXPECT_EQ(wm.elb[j][k][s][i], in_file ? lower_bracket(i, k, s) : 0.0)
              << j << " " << k << " " << s << " " << i;
          EXPECT_EQ(wm.eub[j][k][s][i], in_file ? upper_bracket(i, k, s) : 0.0)
              << j << " " << k << " " << s << " " << i;
        }
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(wm.ipar[n], n + 1);
    EXPECT_DOUBLE_EQ(wm.rpar[n], 0.1 * (n + 1));
  }
  // The mark for graph 15 comes from the section's second line, sixth number: 10 + 5. It shows
  // that the graph section was read as part of this load.
  EXPECT_EQ(grdef[kSectionGraph].kread, 1);
  EXPECT_NE(hfontga[0], 0);

  const std::vector<std::string> expected = {
      "vekbeg start: ",
      "vekbeg(1): title1= Tunwel ",
      "vekbeg(2): title2= fixture ",
      "vekbeg(3) kprlv=2 0",
      "vekbeg(4) ntype,efac,dxplt=1 5.123200 0.002000",
      "vekbeg 7 nint,xwid0,xwidint,tol=2 0.020000 0.004000 0.000001",
      "vekbeg 8: int,type,band,elb= 0  0  0  0.00  0.50   1.00  1.50   2.00  2.50  3.00  3.50",
      "vekbeg 8: int,type,band,eub= 0  0  0  0.25  0.75   1.25  1.75   2.25  2.75  3.25  3.75",
      "vekbeg 8: int,type,band,elb= 0  0  1  5.00  5.50   6.00  6.50   7.00  7.50  8.00  8.50",
      "vekbeg 8: int,type,band,eub= 0  0  1  5.25  5.75   6.25  6.75   7.25  7.75  8.25  8.75",
      "vekbeg 8: int,type,band,elb= 1  0  0 10.00 10.50  11.00 11.50  12.00 12.50 13.00 13.50",
      "vekbeg 8: int,type,band,eub= 1  0  0 10.25 10.75  11.25 11.75  12.25 12.75 13.25 13.75",
      "vekbeg 8: int,type,band,elb= 1  0  1 15.00 15.50  16.00 16.50  17.00 17.50 18.00 18.50",
      "vekbeg 8: int,type,band,eub= 1  0  1 15.25 15.75  16.25 16.75  17.25 17.75 18.25 18.75",
      "vekbeg 10: ipar [0..9]= 1 2 3 4 5 6 7 8 9 10 ",
      "vekbeg 11: rpar [0..9]= 0.100000 0.200000 0.300000 0.400000 0.500000 0.600000 0.700000 "
      "0.800000 0.900000 1.000000",
      "vekbeg 20: new kprlv= 3",
      "vekbeg end",
  };
  EXPECT_EQ(log_lines(), expected);
}

// Each case breaks one line of the file: it is missing (the file ends before
// it) or replaced. The load fails with exactly one trouble line, the last one.
struct TroubleCase {
  const char* name;
  int line;
  // An empty string is not the same as none: it leaves a blank line in place, which gives nread=
  // -1, while none cuts the file off and gives "trouble from wtrdfil".
  std::optional<std::string> text;  // none: the file ends before the line
  const char* trouble;
};
void PrintTo(const TroubleCase& c, std::ostream* os) {
  *os << c.name;
}

// The nine digits with their spaces take 17 characters, and 72 more spaces make 89, so the 10
// starts at column 89 counted from 0. The reader keeps columns 0 to 88 and finds nine numbers.
const std::string kIparCut = "1 2 3 4 5 6 7 8 9" + std::string(72, ' ') + "10";  // 10 at column 89

// The expected text pins down how far a line got. nread counts the values before the first bad
// one, so "1 5.1 x" gives 2 and "x" gives 0, while a blank line or one with only a comment gives
// -1. The words nan and inf do count as numbers, so those cases reach the checks on the values
// instead. Troubles print in short form, which is why a step of 2.4000024e-5 appears as 2.4e-05. A
// bracket trouble names the place counted from 0.
const TroubleCase kTroubleCases[] = {
    {"line1_missing", 0, std::nullopt, "vekbeg(1): trouble from wtrdfil"},
    {"line1_blank", 0, "", "vekbeg(1): trouble nread= -1"},
    {"line1_comment_only", 0, "   # no title", "vekbeg(1): trouble nread= -1"},
    {"line2_missing", 1, std::nullopt, "vekbeg(2): trouble from wtrdfil"},
    {"line2_blank", 1, "  ", "vekbeg(2): trouble nread= -1"},
    {"line3_missing", kLine3, std::nullopt, "vekbeg(3): trouble from wtrdfil"},
    {"line3_short", kLine3, "2 0", "vekbeg(3): trouble nread= 2"},
    {"line4_missing", kLine4, std::nullopt, "vekbeg(4): trouble from wtrdfil"},
    {"line4_short", kLine4, "1 5.1 x", "vekbeg(4): trouble nread= 2"},
    {"line4_too_many_types", kLine4, "6 5.1 0.002", "vekbeg(4): trouble ntype= 6"},
    // The widest row a view shows, eight wells at the width 0.1, is 8·(0.2 +
    // 0.1) = 2.4 long and takes trunc(2.4/dxplt + 1.1) points.
    {"line4_plot_step_billions_of_points", kLine4, "1 5.1232 1e-9",
     "vekbeg(4): trouble dxplt,nxplt= 1e-09 2400000001"},
    {"line4_plot_step_one_point_too_many", kLine4, "1 5.1232 2.4000024e-5",
     "vekbeg(4): trouble dxplt,nxplt= 2.4e-05 100001"},
    // The shortest row, one well at the width 0.02, is 0.01 + 0.2 + 0.01 =
    // 0.22 long and needs two points: a step of at most 0.22/0.9.
    {"line4_plot_step_one_point_too_few", kLine4, "1 5.1232 0.2445",
     "vekbeg(4): trouble dxplt,nxplt= 0.2445 1"},
    {"line4_plot_step_1e308", kLine4, "1 5.1232 1e308", "vekbeg(4): trouble dxplt,nxplt= 1e+308 1"},
    {"line4_plot_step_inf", kLine4, "1 5.1232 inf", "vekbeg(4): trouble dxplt,nxplt= inf 1"},
    {"line4_plot_step_nan", kLine4, "1 5.1232 nan", "vekbeg(4): trouble dxplt,nxplt= nan 0"},
    {"line4_plot_step_zero", kLine4, "1 5.1232 0", "vekbeg(4): trouble dxplt,nxplt= 0 0"},
    {"line4_plot_step_negative", kLine4, "1 5.1232 -0.01",
     "vekbeg(4): trouble dxplt,nxplt= -0.01 0"},
    {"line4_efac_zero", kLine4, "1 0 0.002", "vekbeg(4): trouble efac= 0"},
    {"line4_efac_negative", kLine4, "1 -5.1232 0.002", "vekbeg(4): trouble efac= -5.1232"},
    {"line4_efac_nan", kLine4, "1 nan 0.002", "vekbeg(4): trouble efac= nan"},
    {"line4_efac_inf", kLine4, "1 inf 0.002", "vekbeg(4): trouble efac= inf"},
    {"line5_missing", kLine5, std::nullopt, "vekbeg 7: trouble from wtrdfil"},
    {"line5_short", kLine5, "2 0.02 0.004", "vekbeg 7: trouble nread= 3"},
    {"line5_too_many_widths", kLine5, "21 0.02 0.004 1e-6", "vekbeg 7: trouble nint= 21"},
    {"line5_tol_zero", kLine5, "2 0.02 0.004 0",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.004 0"},
    {"line5_tol_negative", kLine5, "2 0.02 0.004 -1e-6",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.004 -1e-06"},
    {"line5_tol_nan", kLine5, "2 0.02 0.004 nan",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.004 nan"},
    {"line5_tol_inf", kLine5, "2 0.02 0.004 inf",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 0.004 inf"},
    {"line5_first_width_inf", kLine5, "2 -inf 0.004 1e-6",
     "vekbeg 7: trouble xwid0,xwidint,tol= -inf 0.004 1e-06"},
    {"line5_width_step_nan", kLine5, "2 0.02 nan 1e-6",
     "vekbeg 7: trouble xwid0,xwidint,tol= 0.02 nan 1e-06"},
    {"lower_missing", kBrackets, std::nullopt, "vekbeg 8: trouble from wtrdfil"},
    {"lower_short", kBrackets, "1 2 3", "vekbeg 8: trouble int,type,band,nread= 0 0 0 3"},
    {"lower_short_width1_band1", kBrackets + 6, "1 2 3 4 5 6 7 x",
     "vekbeg 8: trouble int,type,band,nread= 1 0 1 7"},
    {"upper_missing", kBrackets + 1, std::nullopt, "vekbeg 8: trouble from wtrdfil"},
    {"upper_short", kBrackets + 1, "1 2 3 4 5 6 7", "vekbeg 8: trouble nread= 7"},
    {"upper_blank", kBrackets + 7, "", "vekbeg 8: trouble nread= -1"},
    {"lower_nan", kBrackets + 2, "1 2 3 nan 5 6 7 8",
     "vekbeg 8: trouble int,type,band,ist,elb= 0 0 1 3 nan"},
    {"upper_inf_width1", kBrackets + 7, "1 2 3 4 5 6 7 inf",
     "vekbeg 8: trouble int,type,band,ist,eub= 1 0 1 7 inf"},
    {"ipar_missing", kIpar, std::nullopt, "vekbeg 10 trouble from wtrdfil"},
    {"ipar_not_a_number", kIpar, "1 2 x 4 5 6 7 8 9 10", "vekbeg 10: trouble nread= 2"},
    {"ipar_value_past_column_89", kIpar, kIparCut, "vekbeg 10: trouble nread= 9"},
    {"rpar_missing", kRpar, std::nullopt, "vekbeg 11 trouble from wtrdfil"},
    {"rpar_short", kRpar, "1 2 3", "vekbeg 11: trouble nread"},
    {"rpar_nan", kRpar, "0 0 0 0 0 0 0 0 0 NAN", "vekbeg 11: trouble n,rpar= 9 nan"},
    {"rpar_inf", kRpar, "0 -infinity 0 0 0 0 0 0 0 0", "vekbeg 11: trouble n,rpar= 1 -inf"},
    {"section_fails_alone", kSection, std::nullopt, "grbeg:7 trouble from wtrdfil"},
    {"last_missing", kLast, std::nullopt, "vekbeg 20: trouble from wtrdfil"},
    {"last_not_a_number", kLast, "x", "vekbeg 20: trouble nread= 0"},
    {"last_blank", kLast, "", "vekbeg 20: trouble nread= -1"},
};

// Each case is a test of its own with its own set-up, so it starts from cleared globals, an empty
// log and a new directory.
class VekbegTroubleTest : public RunFileTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(VekbegTroubleTest, WritesOneTroubleLineAndFails) {
  const TroubleCase& c = GetParam();
  std::vector<std::string> lines = run_file_lines();
  if (c.text)
    lines[c.line] = *c.text;
  else
    lines.resize(c.line);
  write_run_file(join_lines(lines));

  EXPECT_EQ(vekbeg(), -1);
  const std::vector<std::string> log = log_lines();
  ASSERT_FALSE(log.empty());
  // Checking the last line shows that the load stopped at the trouble and did not go on to write
  // "vekbeg end".
  EXPECT_EQ(log.back(), c.trouble);
  // Counting over the whole log catches a second report of the same failure, for instance one by
  // vekbeg after grbeg has already written its own.
  int troubles = 0;
  for (const auto& line : log) troubles += line.find("trouble") != std::string::npos;
  EXPECT_EQ(troubles, 1);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, VekbegTroubleTest, ::testing::ValuesIn(kTroubleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The working directory is private and nothing has been written to it, so there is no twl.run to
// open. The start line still comes first.
TEST_F(VekbegTest, NoRunFile) {
  EXPECT_EQ(vekbeg(), -1);
  const std::vector<std::string> expected = {"vekbeg start: ", "vekbeg couldn't open twl.run= "};
  EXPECT_EQ(log_lines(), expected);
}

// A failing load does not roll back. Values are stored up to the bad field, here the x in third
// place, and what earlier lines set remains; a caller can't take the globals as unchanged after
// -1.
TEST_F(VekbegTest, FieldsBeforeAFailingOneKeepTheirValues) {
  std::vector<std::string> lines = run_file_lines();
  lines[kIpar] = "7 8 x 4 5 6 7 8 9 10";
  write_run_file(join_lines(lines));
  EXPECT_EQ(vekbeg(), -1);
  EXPECT_EQ(wm.ipar[0], 7);
  EXPECT_EQ(wm.ipar[1], 8);
  EXPECT_EQ(wm.ipar[2], 0);
  EXPECT_DOUBLE_EQ(wm.efac, 5.1232);  // earlier lines stay too
  EXPECT_EQ(wm.rpar[0], 0.0);
}

TEST_F(VekbegTest, RefusedTableSizesReadNoBracket) {
  // A section of 21 widths would run past the tables; it is refused before
  // its first line is read.
  std::vector<std::string> lines = run_file_lines();
  lines[kLine5] = "21 0.02 0.004 1e-6";
  write_run_file(join_lines(lines));
  EXPECT_EQ(vekbeg(), -1);
  EXPECT_EQ(wm.elb[0][0][0][0], 0.0);

  // The second half needs cleared globals, or wm.nint could hold what the first load left there.
  reset_reader_globals();
  lines = run_file_lines();
  lines[kLine4] = "6 5.1 0.002";
  write_run_file(join_lines(lines));
  EXPECT_EQ(vekbeg(), -1);
  EXPECT_EQ(wm.nint, 0);  // line 5 is not read
}

TEST_F(VekbegTest, PlotStepsUpToTheLimitOfPointsAreAccepted) {
  // 2.4/2.4000025e-5 + 1.1 = 100000.99...: the widest row takes 100000
  // points; 0.22/0.2444 + 1.1 = 2.0001...: the shortest row takes 2.
  for (const char* step : {"2.4000025e-5", "0.002", "0.2444"}) {
    // Clearing before each step keeps one load's values from helping the next one to pass.
    reset_reader_globals();
    std::vector<std::string> lines = run_file_lines();
    lines[kLine4] = std::string("1 5.1232 ") + step;
    write_run_file(join_lines(lines));
    EXPECT_EQ(vekbeg(), 1) << step;
  }
}

TEST_F(VekbegTest, EmptyBracketSections) {
  // ntype or nint 0 or less: the ipar line follows line 5 directly.
  const char* sizes[][2] = {{"0 5.1 0.002", "2 0.02 0.004 1e-6"},
                            {"1 5.1 0.002", "0 0.02 0.004 1e-6"},
                            {"-3 5.1 0.002", "-1 0.02 0.004 1e-6"}};
  for (const auto& size : sizes) {
    reset_reader_globals();
    std::vector<std::string> lines = run_file_lines();
    lines[kLine4] = size[0];
    lines[kLine5] = size[1];
    lines.erase(lines.begin() + kBrackets, lines.begin() + kIpar);
    write_run_file(join_lines(lines));
    EXPECT_EQ(vekbeg(), 1) << size[0] << " / " << size[1];
    // A reader that still expected brackets would have used up the ipar line for them. The tenth
    // value being 10 shows that the line was read in its proper role.
    EXPECT_EQ(wm.ipar[9], 10);
    EXPECT_EQ(wm.elb[0][0][0][0], 0.0);
    EXPECT_EQ(wm.eub[0][1][7][1], 0.0);
  }
}

// The last line, written with or without its line feed.
struct LastLineCase {
  const char* name;
  std::string text;  // the file's end, after the graph section
  int result;
  int kprlv;
};
void PrintTo(const LastLineCase& c, std::ostream* os) {
  *os << c.name;
}

const LastLineCase kLastLineCases[] = {
    {"line_feed", "3\n", 1, 3},
    {"no_line_feed", "3", -1, 2},
    {"comment_and_no_line_feed", "3 # end", 1, 3},
    {"cr_lf", "3\r\n", 1, 3},
    {"extra_values", "4 9 9\n", 1, 4},
    {"lower_than_line3", "0\n", 1, 0},
    {"value_cut_at_column_89", std::string(87, ' ') + "12345\n", 1, 12},
};

class VekbegLastLineTest : public RunFileTest,
                           public ::testing::WithParamInterface<LastLineCase> {};

TEST_P(VekbegLastLineTest, SetsTheLevelForTheRestOfTheRun) {
  const LastLineCase& c = GetParam();
  std::vector<std::string> lines = run_file_lines();
  // The usual last line goes, and join_lines ends the graph section with a line feed, so c.text
  // starts on a line of its own and alone decides how the file ends.
  lines.pop_back();
  write_run_file(join_lines(lines) + c.text);
  EXPECT_EQ(vekbeg(), c.result);
  EXPECT_EQ(wm.kprlv, c.kprlv);
  const std::vector<std::string> log = log_lines();
  // A good load ends with the new level and then the end line; a failed one ends with the trouble.
  if (c.result > 0) {
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "vekbeg 20: new kprlv= " + std::to_string(c.kprlv));
    EXPECT_EQ(log.back(), "vekbeg end");
  } else {
    EXPECT_EQ(log.back(), "vekbeg 20: trouble from wtrdfil");
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, VekbegLastLineTest, ::testing::ValuesIn(kLastLineCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Trace levels: line 3's level holds until the last line; the graph section
// is traced above 5; the titles and the last two lines are always written.
struct LevelCase {
  int level3;
  int level_last;
  bool model_lines;
  bool section_lines;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.level3 << " " << c.level_last;
}

// The pairs sit on both sides of each threshold: 0 and 1 for the model lines, 5 and 6 for the
// section. The closing levels are picked to disagree, so a reader that used them for tracing would
// fail: 0 with 7 would trace everything, and 6 with 0 nothing.
const LevelCase kLevelCases[] = {
    {0, 7, false, false},
    {1, 0, true, false},
    {5, 9, true, false},
    {6, 0, true, true},
};

class VekbegLevelTest : public RunFileTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(VekbegLevelTest, TracesAtTheLevelOfLine3) {
  const LevelCase& c = GetParam();
  write_run_file(join_lines(run_file_lines(c.level3, c.level_last)));
  ASSERT_EQ(vekbeg(), 1);
  int model = 0;
  int section = 0;
  for (const auto& line : log_lines()) {
    // Each comparison adds 0 or 1, as a line fits at most one of these prefixes. The titles,
    // "vekbeg 20:" and the start and end lines fit none, since they don't depend on the level.
    model += starts_with(line, "vekbeg(3)") || starts_with(line, "vekbeg(4)") ||
             starts_with(line, "vekbeg 7 ") || starts_with(line, "vekbeg 8:") ||
             starts_with(line, "vekbeg 10:") || starts_with(line, "vekbeg 11:");
    section += starts_with(line, "grbeg") || starts_with(line, "dt3BEG");
  }
  EXPECT_EQ(model, c.model_lines ? 13 : 0);  // lines 3 to 5, 8 brackets, ipar, rpar
  EXPECT_EQ(section > 0, c.section_lines);

  const std::vector<std::string> log = log_lines();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0], "vekbeg start: ");
  EXPECT_EQ(log[1], "vekbeg(1): title1= Tunwel ");
  EXPECT_EQ(log[2], "vekbeg(2): title2= fixture ");
  EXPECT_EQ(log[log.size() - 2], "vekbeg 20: new kprlv= " + std::to_string(c.level_last));
  EXPECT_EQ(log.back(), "vekbeg end");
  if (!c.model_lines) {
    // The five lines checked above are then the whole log, so nothing else gets out at level 0.
    EXPECT_EQ(log.size(), 5u);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, VekbegLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& test) {
                           // Builds names such as line3_0_last_7. A negative level would put a
                           // minus sign in the name, which GoogleTest does not accept.
                           return "line3_" + std::to_string(test.param.level3) + "_last_" +
                                  std::to_string(test.param.level_last);
                         });

// The load for tools reads everything vekbeg reads, with the same trace,
// but makes no font or pen and writes none of their lines.
TEST_F(VekbegTest, ValuesLoadReadsAllAndMakesNoDrawingObject) {
  write_run_file(join_lines(run_file_lines(6)));  // level 6 traces the section's objects too
  ASSERT_EQ(vekbeg(), 1);
  // The second load fills the same globals, so the results of the first are copied out before the
  // reset.
  const WellModel full = wm;
  GraphDef graphs[kNumGraphs];
  std::memcpy(graphs, grdef, sizeof grdef);
  COLORREF colours[kMaxColours];
  std::memcpy(colours, clrstd, sizeof clrstd);
  const int ncolours = nclr;
  std::vector<std::string> without_objects;
  // Takes the font and pen lines out of the first trace; what remains is the trace expected of the
  // load for tools.
  for (const auto& line : log_lines())
    if (!starts_with(line, "grbeg setup font") && !starts_with(line, "grbeg: pens"))
      without_objects.push_back(line);
  const size_t full_lines = log_lines().size();
  // One line per font and one per colour's pen must have gone. This guards the filter: if the
  // wording of those lines changed, it would remove nothing and the comparison below would
  // mislead.
  ASSERT_EQ(full_lines, without_objects.size() + kNumFonts + ncolours);

  // The reset clears the globals but not the log, so the second load's lines follow the first's
  // and start at index full_lines.
  reset_reader_globals();
  ASSERT_EQ(vekbegvals(), 1);
  const std::vector<std::string> log = log_lines();
  EXPECT_EQ(std::vector<std::string>(log.begin() + full_lines, log.end()), without_objects);
  EXPECT_EQ(wm.kprlv, full.kprlv);
  EXPECT_EQ(wm.irop, full.irop);
  EXPECT_EQ(std::memcmp(wm.elb, full.elb, sizeof wm.elb), 0);
  EXPECT_EQ(std::memcmp(wm.eub, full.eub, sizeof wm.eub), 0);
  EXPECT_EQ(std::memcmp(wm.ipar, full.ipar, sizeof wm.ipar), 0);
  EXPECT_EQ(std::memcmp(wm.rpar, full.rpar, sizeof wm.rpar), 0);
  // Whole records are compared, padding included. That works because the reset zeroes grdef byte
  // by byte before each load.
  EXPECT_EQ(std::memcmp(grdef, graphs, sizeof grdef), 0);
  EXPECT_EQ(std::memcmp(clrstd, colours, sizeof clrstd), 0);
  EXPECT_EQ(nclr, ncolours);
  // The reset set the handles to zero, so a nonzero one could come only from the second load.
  for (HFONT font : hfontga) EXPECT_EQ(font, 0);
  for (HPEN pen : hpen) EXPECT_EQ(pen, 0);
}

TEST_F(VekbegTest, ATitleIsItsLinesFirstWord) {
  std::vector<std::string> lines = run_file_lines();
  // Leading tabs and spaces are skipped and the title ends at the next blank, so the other words
  // and the comment have no effect.
  lines[1] = "\t  second  title words # and a comment";
  write_run_file(join_lines(lines));
  ASSERT_EQ(vekbeg(), 1);
  EXPECT_EQ(log_lines()[2], "vekbeg(2): title2= second ");
}

TEST_F(VekbegTest, ALoadAfterAFailedOneReadsTheFileAfresh) {
  std::vector<std::string> lines = run_file_lines();
  // One number where ten are needed stops the first load in the middle of the file, with the lines
  // after it unread.
  lines[kRpar] = "1";
  write_run_file(join_lines(lines));
  EXPECT_EQ(vekbeg(), -1);
  write_run_file(join_lines(run_file_lines()));
  reset_reader_globals();
  EXPECT_EQ(vekbeg(), 1);
  EXPECT_EQ(wm.kprlv, 3);
}

}  // namespace
