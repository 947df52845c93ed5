// The reference solver itself, against the closed form for one well: an even
// level of the well of width a between half barriers of width b/2 and hard
// walls solves k tan(k a/2) = q coth(q b/2), an odd one -k cot(k a/2) = q coth(q b/2).
#include "tests/views/levels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kEfac = 5.1232;

double closed_form_level(double b, bool even, double lo, double hi) {
  auto f = [&](double e) {
    double k = kEfac * std::sqrt(e), q = kEfac * std::sqrt(40.0 - e);
    double rhs = q / std::tanh(q * b / 2);
    return even ? k * std::sin(k * 0.1) - rhs * std::cos(k * 0.1)
                : -k * std::cos(k * 0.1) - rhs * std::sin(k * 0.1);
  };
  for (int i = 0; i < 200; i++) {
    double mid = 0.5 * (lo + hi);
    (f(lo) * f(mid) <= 0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(ReferenceLevels, OneWellMatchesClosedForm) {
  for (double b : {0.02, 0.05, 0.10}) {
    std::vector<double> levels = lowest_levels(Row{1, b, kEfac}, 2);
    // The even level lies below the infinite well's (9.40), the odd one below 37.6.
    EXPECT_NEAR(levels[0], closed_form_level(b, true, 0.5, 9.4), 1e-7) << b;
    EXPECT_NEAR(levels[1], closed_form_level(b, false, 9.5, 37.6), 1e-7) << b;
    EXPECT_NEAR(right_wall_psi(Row{1, b, kEfac}, levels[0]), 0.0, 1e-8) << b;
  }
}

}  // namespace
