// A signal ends a headless run with exit status 128 + the signal's number,
// as a status of its own rather than as a process the signal killed. The
// script is a FIFO, so that tunwel is known to wait in it when the signal
// comes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/shell/tunwel_process.h"

namespace shelltest {
namespace {

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessRunWith128PlusTheSignal) {
  Scratch scratch;
  const std::string fifo = (scratch.root() / "script").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t pid = scratch.start({"--headless", "script", "--dir", "run"});
  // Opening the FIFO for writing without waiting succeeds once tunwel has
  // it open for reading, past the point where it takes the signals.
  int writer = -1;
  for (int i = 0; i < 1000 && writer < 0; ++i) {
    writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) usleep(10000);
  }
  ASSERT_GE(writer, 0) << "tunwel never read its script";
  ASSERT_EQ(kill(pid, GetParam()), 0);
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  close(writer);
  ASSERT_TRUE(WIFEXITED(wstatus)) << "killed by signal " << WTERMSIG(wstatus);
  EXPECT_EQ(WEXITSTATUS(wstatus), 128 + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace shelltest
