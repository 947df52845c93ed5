// The Gauss-Legendre rule of eight points on [-1, 1]: exact for polynomials
// up to degree 15, so that a wave function's products over a piece of a few
// radians of phase are integrated to the last digits.
#pragma once

#include <array>

constexpr int kGaussPoints = 8;

struct GaussRule {
  std::array<double, kGaussPoints> x;  // the nodes, rising
  std::array<double, kGaussPoints> w;  // their weights, summing to 2
};

// Found once by Newton's method on the Legendre polynomial's recurrence.
const GaussRule& gauss_legendre();
