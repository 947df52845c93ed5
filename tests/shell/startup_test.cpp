// Start-up and its two early ends: a run file that cannot be loaded and a log
// that cannot be created.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

TEST(Startup, WithoutRunFileShowsTheErrorAndEndsWithZero) {
  twtest::Scratch s;
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "state state.json\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.log,
            "vekbeg start: \n"
            "vekbeg couldn't open twl.run= \n"
            "Error reading run file\n");
  EXPECT_NE(o.err.find("TUNWEL Error"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("Error reading run file! This program will quit."), std::string::npos)
      << o.err;
  // The program ends before it waits for input, so no window ever existed.
  EXPECT_FALSE(std::filesystem::exists(s / "state.json"));
}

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
