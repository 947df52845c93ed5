// The demo tour plays to the end and leaves every snapshot it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/views/script_run.h"

namespace {

TEST(DemoScript, WalksEveryViewAndWritesItsSnapshots) {
  std::ifstream in(TUNWEL_DEMO_SCRIPT);
  std::ostringstream script;
  script << in.rdbuf();
  ScriptDir run(1);
  RunResult r = run.run(script.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.log.find("wndpr: clean EXIT via Button QUIT !"), std::string::npos);
  int snapshots = 0;
  std::istringstream lines(script.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("snapshot ", 0) != 0) continue;
    snapshots++;
    Image png = run.snapshot(line.substr(9));
    EXPECT_EQ(png.width, 1024) << line;
  }
  EXPECT_GT(snapshots, 0);
  for (const char* opened : {" twldtrye initdialog\n", " ShoweyDlgProc vekd12 initdialog\n",
                             " ShowneDlgProc initdialog\n"})
    EXPECT_NE(r.log.find(opened), std::string::npos) << opened;
}

}  // namespace
