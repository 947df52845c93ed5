// Tunnelling from well 1, evolved in the tests from the published states,
// their c and energies: two wells come back after h / (E2 - E1), well 2
// holds the electron at half of it, and in every row the wells and
// barriers share 1 at every time.
#include "readings/tunnelling.h"

#include <algorithm>
#include <complex>
#include <numbers>
#include <vector>

#include "model/wellstates.h"
#include "tests/explore/row_integrals.h"
#include "tests/explore/shipped_model.h"

namespace {

class TunnellingTest : public ShippedModel {};

constexpr double kPlanck = 4.135667696;  // eV fs
constexpr double kHbar = kPlanck / (2 * std::numbers::pi);

// |Psi(x, t)|^2 at each x, from the states' values there.
std::vector<double> density(const Tunnelling& t, const std::vector<double>& xs, double time) {
  const std::vector<std::vector<double>> psi = row_psi(t.states, xs);
  std::vector<double> rho;
  for (std::size_t i = 0; i < xs.size(); i++) {
    std::complex<double> sum = 0;
    for (int n = 0; n < t.states.count(); n++)
      sum += t.c[n] * psi[n][i] * std::polar(1.0, -t.states.levels[n].energy * time / kHbar);
    rho.push_back(std::norm(sum));
  }
  return rho;
}

TEST_F(TunnellingTest, TwoWellsComeBackAfterThePeriod) {
  for (int pos : {0, 375, 1000})
    for (int band = 0; band < 2; band++) {
      SCOPED_TRACE(testing::Message() << "position " << pos << ", band " << band);
      const Tunnelling t = start_in_well_one(1, band, bar_width(pos));
      ASSERT_EQ(t.states.count(), 2);
      const double period = kPlanck / (t.states.levels[1].energy - t.states.levels[0].energy);
      EXPECT_NEAR(beat_fs(t), period, 1e-9 * period);
      std::vector<double> xs;
      for (int i = 0; i <= 500; i++) xs.push_back(t.states.xx.back() * i / 500);
      const std::vector<double> start = density(t, xs, 0), back = density(t, xs, period);
      for (std::size_t i = 0; i < xs.size(); i++) EXPECT_NEAR(back[i], start[i], 1e-9) << xs[i];
    }
}

TEST_F(TunnellingTest, TwoWellsPeriodAsMeasured) {
  EXPECT_NEAR(beat_fs(start_in_well_one(1, 0, 0.05)), 3.48, 0.005);
}

TEST_F(TunnellingTest, WellTwoHoldsTheElectronAtHalfThePeriod) {
  const double b = 0.05;
  const Tunnelling t = start_in_well_one(1, 0, b);
  const double period = beat_fs(t);
  std::vector<double> times;
  for (int i = 0; i <= 200; i++) times.push_back(period * i / 200);
  const std::vector<Whereabouts> w = tunnel_whereabouts(t, times);
  std::vector<double> in_two;
  for (const Whereabouts& at : w) in_two.push_back(at.wells[1]);
  EXPECT_EQ(std::max_element(in_two.begin(), in_two.end()) - in_two.begin(), 100);
  EXPECT_GT(in_two[100], 0.95);
  EXPECT_GT(w[0].wells[0], 0.95);
  // The probabilities are those of the tests' own evolution and integral.
  for (int i : {0, 37, 100, 163}) {
    const Span two = well_span(1, b);
    EXPECT_NEAR(in_two[i],
                simpson(density(t, simpson_grid(two.lo, two.hi), times[i]), two.lo, two.hi), 1e-6)
        << "t " << times[i];
  }
}

TEST_F(TunnellingTest, WellsAndBarriersShareOneAtEveryTime) {
  for (int itype = 0; itype < 5; itype++)
    for (int band = 0; band < 2; band++)
      for (int pos : {0, 500, 1000}) {
        SCOPED_TRACE(testing::Message()
                     << twlnwells(itype) << " wells, band " << band << " at " << pos);
        const Tunnelling t = start_in_well_one(itype, band, bar_width(pos));
        double c2 = 0;
        for (double c : t.c) c2 += c * c;
        EXPECT_NEAR(c2, 1, 1e-12);
        const std::vector<double> times = chart_times(t);
        EXPECT_EQ(times.size(), itype == 0 ? 1u : kChartTimes + 1u);
        for (const Whereabouts& w : tunnel_whereabouts(t, times)) {
          double sum = w.barriers;
          for (double p : w.wells) sum += p;
          EXPECT_NEAR(sum, 1, 1e-6);
        }
        // Started in well 1: in band 1 most of it is there.
        if (band == 0) {
          const std::vector<double> start = tunnel_whereabouts(t, {0.0})[0].wells;
          EXPECT_EQ(std::max_element(start.begin(), start.end()) - start.begin(), 0);
        }
      }
}

}  // namespace
