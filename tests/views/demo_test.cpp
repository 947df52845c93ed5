// The demo tour plays to the end and leaves every snapshot it names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/source_tree.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/view_checks.h"

namespace {

TEST(DemoScript, WalksEveryViewAndWritesItsSnapshots) {
  const std::string script = twtest::read_file(twtest::source_file("tools/demo/demo.script"));
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  // Stops here on a failed run and shows its error stream, since the checks below need a finished
  // one.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.log.find("wndpr: clean EXIT via Button QUIT !"), std::string::npos);
  int snapshots = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("snapshot ", 0) != 0) continue;
    snapshots++;
    // "snapshot " is 9 characters long, so substr(9) is the file name; read_png throws, which
    // fails the test, when that file is missing or not a PNG.
    twtest::Image png = twtest::read_png(run / line.substr(9));
    EXPECT_EQ(png.width, 1024) << line;
  }
  // Without this, a script that names no snapshot would pass the loop unchecked.
  EXPECT_GT(snapshots, 0);
  // Each text ends in a newline, so it must close a log line, not just occur within one.
  for (const char* opened : {" twldtrye initdialog\n", " ShoweyDlgProc vekd12 initdialog\n",
                             " ShowneDlgProc initdialog\n"})
    EXPECT_NE(r.log.find(opened), std::string::npos) << opened;
}

}  // namespace
