// After a successful load every trace line is in the file the moment it is
// written: the log is complete while the program runs, and when it is killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/shell/tiny_run.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

TEST(LiveLog, HoldsEveryLineWhileAViewIsOpenAndAfterAKill) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(1, 66));
  // Snapshots into named pipes hold the program at known points: the first
  // opens once the view is up, the second is never read, so the program
  // waits there until it is killed.
  ASSERT_EQ(mkfifo((s / "reached.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((s / "held.png").c_str(), 0600), 0);
  twtest::Process tunwel(
      twtest::headless_run(s.path(), "menu 151\nsnapshot reached.png\nsnapshot held.png\n"));

  int fd = open((s / "reached.png").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  char buffer[4096];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);

  std::string running = twtest::read_log(s.path());
  std::string start = started_log(1, traced_hmenum(running));
  EXPECT_EQ(running.substr(0, start.size()), start);
  EXPECT_NE(running.find(" twlwndpr IDM_SHOWEY ShoweyDlgProc vekd12 initdialog\n"),
            std::string::npos)
      << running;

  ASSERT_EQ(kill(tunwel.pid(), SIGKILL), 0);
  EXPECT_EQ(tunwel.finish().status, 128 + SIGKILL);
  EXPECT_EQ(twtest::read_log(s.path()), running);
}

}  // namespace
}  // namespace shelltest
