// Lines that others can make the display write are rationed per period,
// and what was left out is told.
#include "shell/platform/display/core/line_budget.h"

#include <gtest/gtest.h>

namespace platform::display {
namespace {

using namespace std::chrono_literals;

TEST(LineBudget, GivesSoManyLinesAPeriodAndCountsTheRest) {
  LineBudget budget(3, 10s);
  const Clock::time_point t0{1h};
  unsigned long left_out = 99;
  int written = 0;
  for (int i = 0; i < 10; ++i) {
    written += budget.take(t0 + i * 100ms, left_out);
    EXPECT_EQ(left_out, 0u);
  }
  EXPECT_EQ(written, 3);
  // The next period begins by telling what was left out.
  EXPECT_TRUE(budget.take(t0 + 10s, left_out));
  EXPECT_EQ(left_out, 7u);
  EXPECT_TRUE(budget.take(t0 + 11s, left_out));
  EXPECT_EQ(left_out, 0u);
  EXPECT_TRUE(budget.take(t0 + 12s, left_out));
  EXPECT_FALSE(budget.take(t0 + 13s, left_out));
  EXPECT_EQ(budget.take_left_out(), 1u);
  EXPECT_EQ(budget.take_left_out(), 0u);
}

}  // namespace
}  // namespace platform::display
