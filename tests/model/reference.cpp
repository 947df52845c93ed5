/*
 * Computes energy levels in two independent ways, so that each can check the other and the model.
 * One takes the closed-form wall value of a single well, scans it upwards in energy and bisects
 * each sign change. The other lays out a row as segments of constant potential, integrates psi
 * across them and bisects on the node count, which needs no sign change to start from.
 */
#include "tests/model/reference.h"

#include <algorithm>
#include <cmath>

double onewellwall(bool symmetric, double e, double xwid, double efac) {
  const double k = efac * std::sqrt(e);
  const double half = 0.5 * kRefWell;
  const double b = 0.5 * xwid;
  // At the well's edge (from the centre): psi and psi'.
  const double psi = symmetric ? std::cos(k * half) : std::sin(k * half) / k;
  const double dpsi = symmetric ? -k * std::sin(k * half) : std::cos(k * half);
  // In the barrier, psi(edge + s) = psi cosh(q s) + psi' sinh(q s)/q below
  // the barrier top, with cos and sin above it.
  if (e < kRefBarrier) {
    const double q = efac * std::sqrt(kRefBarrier - e);
    return psi * std::cosh(q * b) + dpsi * std::sinh(q * b) / q;
  }
  // At exactly the barrier top q would be 0 and both branches would divide by it, so that energy
  // falls through to the straight-line limit below.
  if (e > kRefBarrier) {
    const double q = efac * std::sqrt(e - kRefBarrier);
    return psi * std::cos(q * b) + dpsi * std::sin(q * b) / q;
  }
  return psi + dpsi * b;
}

std::vector<double> onewelllevels(bool symmetric, int count, double xwid, double efac) {
  std::vector<double> levels;
  const double de = 1e-3;
  // The scan starts one step above 0, because at e = 0 the antisymmetric solution divides by k =
  // 0.
  double lo = de;
  double flo = onewellwall(symmetric, lo, xwid, efac);
  while ((int)levels.size() < count) {
    const double hi = lo + de;
    const double fhi = onewellwall(symmetric, hi, xwid, efac);
    if (flo * fhi <= 0.0) {
      double a = lo;
      double b = hi;
      for (int it = 0; it < 200 && b - a > 1e-13; it++) {
        const double mid = 0.5 * (a + b);
        if (onewellwall(symmetric, mid, xwid, efac) * flo > 0.0)
          a = mid;
        else
          b = mid;
      }
      levels.push_back(0.5 * (a + b));
    }
    lo = hi;
    flo = fhi;
  }
  return levels;
}

// For two wells and xwid 0.05, x is 0, 0.025, 0.225, 0.275, 0.475, 0.5 and v is 40, 0, 40, 0, 40.
RefRow refrow(int nwells, double xwid) {
  RefRow row;
  double x = 0.0;
  row.x.push_back(x);
  const auto add = [&](double width, double v) {
    x += width;
    row.x.push_back(x);
    row.v.push_back(v);
  };
  add(0.5 * xwid, kRefBarrier);
  for (int w = 0; w < nwells; w++) {
    if (w > 0) add(xwid, kRefBarrier);
    add(kRefWell, 0.0);
  }
  add(0.5 * xwid, kRefBarrier);
  return row;
}

// Returns the node count and leaves psi at the right wall in *wall.
static int integrate(const RefRow& row, double e, double dphase, double efac, double* wall) {
  double y = 0.0;   // psi
  double dy = 1.0;  // psi'
  int nodes = 0;
  for (size_t seg = 0; seg < row.v.size(); seg++) {
    const double c = efac * efac * (row.v[seg] - e);  // psi'' = c psi
    const double len = row.x[seg + 1] - row.x[seg];
    // The floor of 1 keeps k above zero where e equals the potential.
    const double k = std::sqrt(std::max(std::fabs(c), 1.0));
    const int steps = std::max(1, (int)std::ceil(len * k / dphase));
    const double h = len / steps;
    for (int s = 0; s < steps; s++) {
      const double k1y = dy;
      const double k1d = c * y;
      const double k2y = dy + 0.5 * h * k1d;
      const double k2d = c * (y + 0.5 * h * k1y);
      const double k3y = dy + 0.5 * h * k2d;
      const double k3d = c * (y + 0.5 * h * k2y);
      const double k4y = dy + h * k3d;
      const double k4d = c * (y + h * k3y);
      const double yn = y + h / 6.0 * (k1y + 2.0 * k2y + 2.0 * k3y + k4y);
      dy += h / 6.0 * (k1d + 2.0 * k2d + 2.0 * k3d + k4d);
      // A step landing exactly on zero counts at once; the next starts from y = 0 and cannot count
      // it again, nor does the starting zero at the left wall count.
      if (yn == 0.0 ? y != 0.0 : yn * y < 0.0) nodes++;
      y = yn;
    }
  }
  *wall = y;
  return nodes;
}

int refnodes(const RefRow& row, double e, double dphase, double efac) {
  double wall;
  return integrate(row, e, dphase, efac, &wall);
}

double refwall(const RefRow& row, double e, double dphase, double efac) {
  double wall;
  integrate(row, e, dphase, efac, &wall);
  return wall;
}

double reflevel(const RefRow& row, int m, double dphase, double efac) {
  double lo = 0.0;
  double hi = 100.0;
  while (refnodes(row, hi, dphase, efac) < m + 1) hi *= 2.0;
  // Throughout, lo has at most m nodes and hi at least m + 1, so level m stays between them.
  while (hi - lo > 1e-12) {
    const double mid = 0.5 * (lo + hi);
    if (refnodes(row, mid, dphase, efac) >= m + 1)
      hi = mid;
    else
      lo = mid;
  }
  return 0.5 * (lo + hi);
}
