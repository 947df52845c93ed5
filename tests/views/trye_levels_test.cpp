// Try energy finds the levels: at each of the twelve levels of six wells at
// barrier width 0.05, from the independent reference, the wave function's
// end value in the text graph's line changes sign between the bar energies just
// below and just above the level, and its zero lies at the level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/widthbar.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/levels.h"
#include "tests/views/view_checks.h"

namespace {

// The energy of coarse position c and fine position f.
double bar_energy(int c, int f) {
  return c / 10.0 + (f - 500) / 500.0;
}

TEST(TryEnergyLevels, EndValueChangesSignAtEachLevelOfSixWells) {
  const int width_pos = 375;  // barrier width 0.05
  const double xwid = twlxwid(width_pos);
  std::vector<double> levels = lowest_levels(Row{6, xwid, 5.1232}, 12);

  // For each level: the coarse bar below it, then the fine bar just below
  // and just above it.
  struct Bracket {
    int coarse, below, above;
  };
  std::vector<Bracket> brackets;
  std::string script =
      "menu 141\nclick 416\nscroll 72 thumbposition " + std::to_string(width_pos) + "\n";
  for (double e : levels) {
    int c = static_cast<int>(std::floor(e * 10));
    int f = 500 + static_cast<int>(std::floor((e - c / 10.0) * 500));
    brackets.push_back({c, f, f + 1});
    script += "scroll 70 thumbposition " + std::to_string(c) + "\n";
    script += "scroll 71 thumbposition " + std::to_string(f) + "\n";
    script += "scroll 71 thumbposition " + std::to_string(f + 1) + "\n";
  }
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;

  // The message of every drawing, in order: opening, six wells, width, then
  // three per level.
  std::vector<std::string> messages = lines_starting(r.log, " grpmsg message= ");
  ASSERT_EQ(messages.size(), 3 + 3 * levels.size());
  for (size_t k = 0; k < levels.size(); k++) {
    const Bracket& b = brackets[k];
    double e_lo = bar_energy(b.coarse, b.below), e_hi = bar_energy(b.coarse, b.above);
    double y_lo, y_hi, shown_lo, shown_hi;
    ASSERT_EQ(std::sscanf(messages[4 + 3 * k].c_str(), " grpmsg message= yend=%lf Energy=%lf",
                          &y_lo, &shown_lo),
              2);
    ASSERT_EQ(std::sscanf(messages[5 + 3 * k].c_str(), " grpmsg message= yend=%lf Energy=%lf",
                          &y_hi, &shown_hi),
              2);
    SCOPED_TRACE("level " + std::to_string(k) + " at " + std::to_string(levels[k]));
    ASSERT_LT(e_lo, levels[k]);
    ASSERT_GT(e_hi, levels[k]);
    EXPECT_NEAR(shown_lo, e_lo, 0.0005);
    EXPECT_NEAR(shown_hi, e_hi, 0.0005);
    EXPECT_LT(y_lo * y_hi, 0.0);
    // Normalising keeps the sign of the wave function at the right wall.
    EXPECT_GT(y_lo * right_wall_psi(Row{6, xwid, 5.1232}, e_lo), 0.0);
    // Across one fine step the end value is close to linear in the energy:
    // its zero is where the reference puts the level.
    double zero = e_lo + (e_hi - e_lo) * y_lo / (y_lo - y_hi);
    EXPECT_NEAR(zero, levels[k], 1e-4);
  }
}

}  // namespace
