// A signal ends a headless run with exit status 128 + the signal's number,
// as a status of its own rather than as a process the signal killed. The
// script is a FIFO, so that tunwel is known to wait in it when the signal
// comes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAHeadlessRunWith128PlusTheSignal) {
  twtest::Scratch scratch;
  const std::string fifo = (scratch / "script").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  twtest::Command command;
  command.program = twtest::program("tunwel");
  command.args = {"--headless", "script", "--dir", scratch.path().string()};
  command.dir = scratch.path();
  twtest::Process tunwel(command);
  // Opening the FIFO for writing without waiting succeeds once tunwel has
  // it open for reading, past the point where it takes the signals.
  int writer = -1;
  for (int i = 0; i < 1000 && writer < 0; ++i) {
    writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) usleep(10000);
  }
  ASSERT_GE(writer, 0) << "tunwel never read its script";
  ASSERT_EQ(kill(tunwel.pid(), GetParam()), 0);
  const twtest::Outcome o = tunwel.finish();
  close(writer);
  ASSERT_EQ(o.killed_by, 0) << "killed by signal " << o.killed_by;
  EXPECT_EQ(o.status, 128 + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace shelltest
