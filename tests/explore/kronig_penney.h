// The infinite row of wells of width a = 0.2 nm and barriers of width b and
// height 40 eV in closed form: the half trace of the cell's transfer matrix,
//   f(E) = cos(alpha a) cosh(beta b) + (beta^2 - alpha^2) / (2 alpha beta) sin(alpha a) sinh(beta
//   b),
// alpha = efac sqrt(E), beta = efac sqrt(V - E), below the barrier's top.
#pragma once

#include <vector>

double kp_half_trace(double e, double b);

struct KpBand {
  double lo, hi;
};
// The lowest `count` bands, |f| <= 1 inside, edges by bisection of |f| = 1.
std::vector<KpBand> kp_bands(double b, int count);
