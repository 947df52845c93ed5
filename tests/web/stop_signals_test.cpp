// A stop signal ends the process with 128 + the signal even when the
// program never gets back to its event loop to end as Quit does.
#include "shell/platform/display/web/stop_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace platform::web {
namespace {

// Computes without waiting, as a program drawing for minutes would.
void compute_for(std::chrono::seconds how_long) {
  const auto until = std::chrono::steady_clock::now() + how_long;
  while (std::chrono::steady_clock::now() < until) {
  }
  std::_Exit(0);
}

TEST(StopSignalsDeathTest, EndTheProcessWhenTheLoopNeverTakesThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        catch_stop_signals();
        std::raise(SIGTERM);
        compute_for(std::chrono::seconds(30));
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST(StopSignalsDeathTest, BoundTheEndThatTheLoopStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        catch_stop_signals();
        std::raise(SIGHUP);
        if (take_stop_signal(std::chrono::seconds(1)) != SIGHUP) std::_Exit(2);
        compute_for(std::chrono::seconds(30));  // an end that never finishes
      },
      testing::ExitedWithCode(128 + SIGHUP), "");
}

TEST(StopSignalsDeathTest, LeaveAnAlarmOfTheirOwnAsItWas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        catch_stop_signals();
        alarm(1);
        compute_for(std::chrono::seconds(30));
      },
      testing::KilledBySignal(SIGALRM), "");
}

}  // namespace
}  // namespace platform::web
