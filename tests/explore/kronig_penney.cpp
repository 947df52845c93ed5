/*
 * Evaluates the closed-form half trace and finds band edges where its magnitude crosses 1, as a
 * reference for the tests.
 */
#include "tests/explore/kronig_penney.h"

#include <cmath>

#include "tests/model/reference.h"

// Needs 0 < e < kRefBarrier: at either end alpha or beta is 0 and the quotient divides by zero.
double kp_half_trace(double e, double b) {
  const double alpha = kRefEfac * std::sqrt(e);
  const double beta = kRefEfac * std::sqrt(kRefBarrier - e);
  return std::cos(alpha * kRefWell) * std::cosh(beta * b) +
         (beta * beta - alpha * alpha) / (2 * alpha * beta) * std::sin(alpha * kRefWell) *
             std::sinh(beta * b);
}

std::vector<KpBand> kp_bands(double b, int count) {
  const auto g = [&](double e) { return std::fabs(kp_half_trace(e, b)) - 1; };
  const double step = 1e-3;
  std::vector<double> edges;
  // Two edges within one step of 1e-3 cancel out and are both missed.
  for (double e = step; e + step < kRefBarrier && (int)edges.size() < 2 * count; e += step) {
    if ((g(e) > 0) == (g(e + step) > 0)) continue;
    double lo = e, hi = e + step;
    while (hi - lo > 1e-13) {
      const double mid = 0.5 * (lo + hi);
      ((g(mid) > 0) == (g(lo) > 0) ? lo : hi) = mid;
    }
    edges.push_back(0.5 * (lo + hi));
  }
  std::vector<KpBand> bands;
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    bands.push_back(KpBand{edges[i], edges[i + 1]});
  return bands;
}
