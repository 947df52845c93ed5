/*
 * Finds the nodes and weights on first use and hands out the same rule afterwards.
 */
#include "readings/gauss_legendre.h"

#include <cmath>
#include <numbers>

namespace {

GaussRule make_rule() {
  constexpr int n = kGaussPoints;
  GaussRule rule;
  for (int i = 0; i < n; i++) {
    double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));  // near the ith root
    double dp = 1;
    for (int it = 0; it < 100; it++) {
      double p = 1, prev = 0;
      for (int j = 1; j <= n; j++) {
        const double before = prev;
        prev = p;
        p = ((2 * j - 1) * z * prev - (j - 1) * before) / j;
      }
      // p and prev now hold the polynomials of degree n and n - 1 at z, which together give the
      // derivative.
      dp = n * (z * p - prev) / (z * z - 1);
      const double last = z;
      z = last - p / dp;
      if (std::fabs(z - last) < 1e-15) break;
    }
    // The cosine falls as i grows, so the largest root comes first: i = 0 fills x[7].
    rule.x[n - 1 - i] = z;
    rule.w[n - 1 - i] = 2 / ((1 - z * z) * dp * dp);
  }
  return rule;
}

}  // namespace

const GaussRule& gauss_legendre() {
  static const GaussRule rule = make_rule();
  return rule;
}
