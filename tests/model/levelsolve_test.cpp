// The untraced solver beside the program's bisection: the same doubles at
// every width the width bar reaches (so the shipped run test's agreement of
// vekce with the node-counting integration holds for it too), no trace, and
// vekce's own answer where a bracket shows no zero; vekce's own doubles the
// same with and without its trace.
#include "model/levelsolve.h"

#include <string>

#include "model/wellstates.h"
#include "model/widthbar.h"
#include "tests/model/shippedrunfixture.h"

namespace {

using LevelSolveTest = ShippedRunTest;

// Every well count, band and state at every position: vekce's double.
TEST_F(LevelSolveTest, GivesTheBisectionsDoubleAtEveryPosition) {
  int failures = 0;
  for (int pos = 0; pos <= 1000 && failures < 10; pos++) {
    const double xwid = twlxwid(pos);
    for (int t = 0; t < kMaxTypes; t++)
      for (int k = 0; k < kMaxBands; k++)
        for (int s = 0; s < kMaxStates; s++) {
          if (!twlasked(t, k, s)) continue;
          const double fast = levelsolve(t, k, s, xwid);
          EXPECT_EQ(wm.esol[t][k][s], fast);
          const double bisected = vekceat(t, k, s, xwid);
          if (fast != bisected) {
            ADD_FAILURE() << "position " << pos << ", itype " << t << ", band " << k << ", state "
                          << s << ": " << fast << " against " << bisected;
            failures++;
          }
        }
  }
}

// vekce without trace shares the matrices of segments of the same length and
// potential; traced it makes every one: the same doubles either way.
TEST_F(LevelSolveTest, VekceGivesTheSameDoublesTracedOrNot) {
  for (int pos = 0; pos <= 1000; pos += 37)
    for (int t = 0; t < kMaxTypes; t++)
      for (int k = 0; k < kMaxBands; k++)
        for (int s = 0; s < kMaxStates; s++) {
          if (!twlasked(t, k, s)) continue;
          wm.kprlv = 0;
          const double quiet = vekceat(t, k, s, twlxwid(pos));
          wm.kprlv = 1;
          const double traced = vekceat(t, k, s, twlxwid(pos));
          EXPECT_EQ(quiet, traced) << pos << " " << t << " " << k << " " << s;
        }
}

TEST_F(LevelSolveTest, WritesNoTrace) {
  const std::string before = trace();
  wm.kprlv = 3;
  levelsolve(3, 1, 5, 0.06);
  EXPECT_EQ(trace(), before);
}

// Brackets whose ends have the same sign, or that are reversed or empty:
// the program's bisection decides, so both give the same double.
TEST_F(LevelSolveTest, BracketWithoutAZeroGivesTheBisectionsAnswer) {
  struct Case {
    double el, eu;
  };
  const Case cases[] = {{1.0, 1.5}, {1.5, 1.0}, {1.2, 1.2}, {30.0, 39.0}};
  for (const Case& c : cases) {
    for (int i = 0; i < wm.nint; i++) {
      wm.elb[0][0][0][i] = c.el;
      wm.eub[0][0][0][i] = c.eu;
    }
    const double fast = levelsolve(0, 0, 0, 0.05);
    EXPECT_EQ(fast, vekceat(0, 0, 0, 0.05)) << c.el << " " << c.eu;
  }
}

}  // namespace
