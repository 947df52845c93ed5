#include "tests/views/levels.h"

#include <cmath>

namespace {

constexpr double kWell = 0.2;
constexpr double kBarrier = 40.0;
constexpr double kStep = 5e-5;

struct Segment {
  double length;
  double v;
};

std::vector<Segment> segments(const Row& row) {
  std::vector<Segment> s{{row.xwid / 2, kBarrier}};
  for (int w = 0; w < row.wells; w++) {
    if (w > 0) s.push_back({row.xwid, kBarrier});
    s.push_back({kWell, 0.0});
  }
  s.push_back({row.xwid / 2, kBarrier});
  return s;
}

// Integrates psi'' = efac^2 (V - e) psi across the row; counts the sign
// changes of psi met on the way (the start value 0 is not one).
double integrate(const Row& row, double e, int* nodes) {
  double psi = 0.0, dpsi = 1.0;
  int count = 0;
  double last = 0.0;
  for (const Segment& seg : segments(row)) {
    double q = row.efac * row.efac * (seg.v - e);
    int n = static_cast<int>(std::ceil(seg.length / kStep));
    double h = seg.length / n;
    for (int i = 0; i < n; i++) {
      double k1p = dpsi, k1d = q * psi;
      double k2p = dpsi + 0.5 * h * k1d, k2d = q * (psi + 0.5 * h * k1p);
      double k3p = dpsi + 0.5 * h * k2d, k3d = q * (psi + 0.5 * h * k2p);
      double k4p = dpsi + h * k3d, k4d = q * (psi + h * k3p);
      psi += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
      dpsi += h / 6 * (k1d + 2 * k2d + 2 * k3d + k4d);
      if (last != 0.0 && psi * last < 0) count++;
      if (psi != 0.0) last = psi;
    }
  }
  if (nodes) *nodes = count;
  return psi;
}

}  // namespace

double right_wall_psi(const Row& row, double e) {
  return integrate(row, e, nullptr);
}

std::vector<double> lowest_levels(const Row& row, int n, double tol) {
  // Below a level of index k the wave function has k nodes, above it k + 1.
  auto nodes = [&](double e) {
    int count;
    integrate(row, e, &count);
    return count;
  };
  std::vector<double> levels;
  for (int k = 0; k < n; k++) {
    double lo = levels.empty() ? 0.0 : levels.back(), hi = kBarrier;
    while (hi - lo > tol) {
      double mid = 0.5 * (lo + hi);
      (nodes(mid) > k ? hi : lo) = mid;
    }
    levels.push_back(0.5 * (lo + hi));
  }
  return levels;
}
