// Where the electron is in a state of the row: the normalised states
// integrate to 1 by the tests' own rule, wells and barriers share 1, the
// plot step plays no part, one well matches its closed form, and four wells
// match what was measured.
#include "readings/probability.h"

#include <cmath>
#include <vector>

#include "model/wellstates.h"
#include "readings/row_states.h"
#include "tests/explore/row_integrals.h"
#include "tests/explore/shipped_model.h"
#include "tests/model/reference.h"

namespace {

class ProbabilityTest : public ShippedModel {};

// |psi|^2 of state n by the tests' own rule over [lo, hi].
double psi2(const RowStates& s, int n, double lo, double hi) {
  std::vector<double> values = row_psi(s, simpson_grid(lo, hi))[n];
  for (double& v : values) v *= v;
  return simpson(values, lo, hi);
}

TEST_F(ProbabilityTest, EveryStateIsNormalisedAndItsWellsAndBarriersShareOne) {
  for (int itype = 0; itype < 5; itype++)
    for (int pos : {0, 375, 1000}) {
      const double b = bar_width(pos);
      const int wells = twlnwells(itype);
      const RowStates s = row_states(itype, b, row_levels(itype, b));
      for (int n = 0; n < s.count(); n++) {
        SCOPED_TRACE(testing::Message() << wells << " wells at " << pos << ", level " << n + 1);
        double total = 0;  // segment by segment: psi'' jumps at their ends
        for (const Span& span : row_spans(wells, b)) total += psi2(s, n, span.lo, span.hi);
        EXPECT_NEAR(total, 1, 1e-6);
        const Whereabouts w = state_whereabouts(s, n);
        ASSERT_EQ(w.wells.size(), static_cast<std::size_t>(wells));
        double sum = w.barriers;
        for (int i = 0; i < wells; i++) {
          const Span span = well_span(i, b);
          EXPECT_NEAR(w.wells[i], psi2(s, n, span.lo, span.hi), 1e-6) << "well " << i + 1;
          sum += w.wells[i];
        }
        EXPECT_NEAR(sum, 1, 1e-6);
      }
    }
}

TEST_F(ProbabilityTest, ThePlotStepPlaysNoPart) {
  const double shipped = wm.dxplt;
  const std::vector<Level> levels = row_levels(4, 0.06);
  const RowStates fine = row_states(4, 0.06, levels);
  for (double dxplt : {0.05, 0.0005}) {
    wm.dxplt = dxplt;
    const RowStates other = row_states(4, 0.06, levels);
    for (int n = 0; n < fine.count(); n++) {
      const Whereabouts a = state_whereabouts(fine, n), b = state_whereabouts(other, n);
      EXPECT_NEAR(a.barriers, b.barriers, 1e-12) << dxplt;
      for (int i = 0; i < 8; i++) EXPECT_NEAR(a.wells[i], b.wells[i], 1e-12) << dxplt;
    }
  }
  wm.dxplt = shipped;
}

// One well of width a between half barriers b/2 to hard walls: cos(alpha x)
// (or sin) inside, A sinh(beta (a/2 + b/2 - |x|)) in the barriers, joined at
// the well's edges; the barriers' share is
//   2 A^2 (sinh(beta b) / (4 beta) - b / 4) over that plus a/2 +- sin(alpha a) / (2 alpha).
double one_well_barriers(bool symmetric, double e, double b) {
  const double a = kRefWell;
  const double alpha = kRefEfac * std::sqrt(e), beta = kRefEfac * std::sqrt(kRefBarrier - e);
  const double edge = symmetric ? std::cos(alpha * a / 2) : std::sin(alpha * a / 2);
  const double amp = edge / std::sinh(beta * b / 2);
  const double barriers = 2 * amp * amp * (std::sinh(beta * b) / (4 * beta) - b / 4);
  const double well = a / 2 + (symmetric ? 1 : -1) * std::sin(alpha * a) / (2 * alpha);
  return barriers / (barriers + well);
}

TEST_F(ProbabilityTest, OneWellsBarriersAsInTheClosedForm) {
  for (int pos : {0, 124, 500, 1000}) {
    const double b = bar_width(pos);
    for (int ist = 0; ist < 2; ist++) {
      const bool symmetric = ist == 0;
      const double e = onewelllevels(symmetric, 1, b)[0];
      const RowStates s = row_states(0, b, {Level{0, 0, ist, vekceat(0, 0, ist, b)}});
      const Whereabouts w = state_whereabouts(s, 0);
      EXPECT_NEAR(w.barriers, one_well_barriers(symmetric, e, b), 1e-6)
          << "position " << pos << ", state " << ist;
      EXPECT_NEAR(w.wells[0], 1 - w.barriers, 1e-9);
    }
  }
}

TEST_F(ProbabilityTest, FourWellsGroundStateAsMeasured) {
  const double b = 0.05;
  const RowStates s = row_states(2, b, {Level{2, 0, 0, vekceat(2, 0, 0, b)}});
  const Whereabouts w = state_whereabouts(s, 0);
  const double wells[] = {0.071, 0.403, 0.403, 0.071};
  for (int i = 0; i < 4; i++) EXPECT_NEAR(w.wells[i], wells[i], 5e-4) << "well " << i + 1;
  EXPECT_NEAR(w.barriers, 0.052, 5e-4);
}

}  // namespace
