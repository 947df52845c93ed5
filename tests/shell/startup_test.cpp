// Start-up and its two early ends: a run file that cannot be loaded and a log
// that cannot be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

// Each way a load can fail: the run file is missing, opens but gives no line
// (a folder), holds a line that does not convert, or has a plot step so fine
// that a view would sample billions of points.
struct FailedLoad {
  const char* name;
  void (*make)(const twtest::Scratch&);
  const char* read;     // the reader's lines before its trouble line
  const char* trouble;  // the trouble line, without its line feed
};

void PrintTo(const FailedLoad& c, std::ostream* os) {
  *os << c.name;
}

std::string tiny_with_line4(const std::string& line4) {
  std::string text = tiny_run_file(0, 66);
  const std::string shipped = "0 5.1232 0.002";
  return text.replace(text.find(shipped), shipped.size(), line4);
}

constexpr const char* kTitles =
    "vekbeg start: \n"
    "vekbeg(1): title1= shell-test \n"
    "vekbeg(2): title2= tiny \n";

const FailedLoad kFailedLoads[] = {
    {"Missing", [](const twtest::Scratch&) {}, "vekbeg start: \n",
     "vekbeg couldn't open twl.run= "},
    {"AFolder", [](const twtest::Scratch& s) { std::filesystem::create_directory(s / "twl.run"); },
     "vekbeg start: \n", "vekbeg(1): trouble from wtrdfil"},
    {"Malformed",
     [](const twtest::Scratch& s) { s.write("twl.run", tiny_with_line4("0 5.1232 x")); }, kTitles,
     "vekbeg(4): trouble nread= 2"},
    {"PlotStepTooFine",
     [](const twtest::Scratch& s) { s.write("twl.run", tiny_with_line4("0 5.1232 1e-9")); },
     kTitles, "vekbeg(4): trouble dxplt,nxplt= 1e-09 2400000001"},
};

class FailedLoadTest : public testing::TestWithParam<FailedLoad> {};

TEST_P(FailedLoadTest, ShowsTheBoxTellsWhyOnStandardErrorAndEndsWithOne) {
  const FailedLoad& c = GetParam();
  twtest::Scratch s;
  c.make(s);
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "state state.json\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.log, std::string(c.read) + c.trouble + "\nError reading run file\n");
  // The reason comes first, with the run file's path; then the box as ever.
  const std::string path = (std::filesystem::canonical(s.path()) / "twl.run").string();
  EXPECT_EQ(o.err, "tunwel: " + path + ": " + c.trouble +
                       "\n"
                       "TUNWEL Error: Error reading run file! This program will quit.\n");
  EXPECT_EQ(o.out, "");
  // The program ends before it waits for input, so no window ever existed.
  EXPECT_FALSE(std::filesystem::exists(s / "state.json"));
}

INSTANTIATE_TEST_SUITE_P(Startup, FailedLoadTest, testing::ValuesIn(kFailedLoads),
                         [](const testing::TestParamInfo<FailedLoad>& test) {
                           return std::string(test.param.name);
                         });

TEST(Startup, LogThatCannotBeCreatedEndsWithMinusOneAndShowsNothing) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  std::filesystem::create_directory(s / "vek.out");
  twtest::Outcome o = twtest::run_script(s.path(), "state state.json\n");
  EXPECT_EQ(o.status, 255);  // -1 as a process's exit status
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(std::filesystem::exists(s / "state.json"));
}

TEST(Startup, LoadedRunFileStartsTheMainWindowAndLogsEachStep) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "");
  EXPECT_EQ(o.status, 0);
  std::string log = o.log;
  int hmenum = traced_hmenum(log);
  EXPECT_GT(hmenum, 0) << log;
  EXPECT_EQ(log, started_log(0, hmenum));
}

}  // namespace
}  // namespace shelltest
