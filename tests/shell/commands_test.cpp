// The main window's commands and its two ways to end, as the log and the exit
// status show them.
#include <gtest/gtest.h>

#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

constexpr const char* kQuitLine = "wndpr: clean EXIT via Button QUIT !";

// Scripts whose whole log is known: what follows the start-up lines.
struct ExactCase {
  const char* name;
  const char* script;
  std::string after_start;
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class ExactLog : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactLog, LogAfterStartAndZeroStatus) {
  const ExactCase& c = GetParam();
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  twtest::ScriptOutcome o = twtest::run_script(s.path(), c.script);
  EXPECT_EQ(o.status, 0) << o.err;
  std::string log = o.log;
  EXPECT_EQ(log, started_log(0, traced_hmenum(log)) + c.after_start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactLog,
    testing::Values(
        // Quit leaves its line as the very end of the log, with no line feed.
        ExactCase{"Quit", "menu 100\n", kQuitLine},
        // Closing the main window ends the program without the Quit line.
        ExactCase{"CloseMainWindow", "close\n", ""},
        ExactCase{"ContentsAndAboutWriteNothing", "menu 162\nmenu 163\nmenu 100\n", kQuitLine}),
    [](const testing::TestParamInfo<ExactCase>& test) { return test.param.name; });

// What the log holds right after the start-up lines when a view command runs.
// Above level 0 the commands trace themselves, two of them without a line
// feed, so the view's first line continues theirs; at level 0 the first line
// is the view's own, or the Quit line when the view writes nothing.
struct TraceCase {
  const char* name;
  int kprlv;
  const char* script;
  const char* first;
};

void PrintTo(const TraceCase& c, std::ostream* os) {
  *os << c.name;
}

class ViewTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(ViewTrace, FirstLinesAfterStart) {
  const TraceCase& c = GetParam();
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(c.kprlv, 66));
  twtest::ScriptOutcome o = twtest::run_script(s.path(), c.script);
  EXPECT_EQ(o.status, 0) << o.err;
  std::string log = o.log;
  std::string start = started_log(c.kprlv, traced_hmenum(log));
  ASSERT_EQ(log.substr(0, start.size()), start);
  std::string rest = log.substr(start.size());
  EXPECT_EQ(rest.substr(0, std::string(c.first).size()), c.first) << rest;
  EXPECT_TRUE(rest.ends_with(kQuitLine)) << rest;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTrace,
    testing::Values(
        // Before any view the row is empty.
        TraceCase{
            "TryE", 1, "menu 141\nclick 700\nmenu 100\n",
            " vekwndpr IDM_TRYE nseg,xx[0],xx[1]=0 0.000000 0.000000\n twldtrye initdialog\n"},
        TraceCase{"ShowEandPsi", 1, "menu 151\nclick 500\nmenu 100\n",
                  " twlwndpr IDM_SHOWEY ShoweyDlgProc vekd12 initdialog\n"},
        TraceCase{"ShownE", 1, "menu 161\nclick 600\nmenu 100\n",
                  " vekwndpr IDM_SHOWNE ShowneDlgProc initdialog\n"},
        TraceCase{"TryEAtLevelZero", 0, "menu 141\nclick 700\nmenu 100\n",
                  " twldtrye initdialog\n"},
        TraceCase{"ShowEandPsiAtLevelZero", 0, "menu 151\nclick 500\nmenu 100\n", kQuitLine},
        TraceCase{"ShownEAtLevelZero", 0, "menu 161\nclick 600\nmenu 100\n", kQuitLine}),
    [](const testing::TestParamInfo<TraceCase>& test) { return test.param.name; });

}  // namespace
}  // namespace shelltest
