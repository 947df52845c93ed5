#include "tools/brackets/paritylevels.h"

#include <cmath>
#include <numbers>

#include "model/wellmodel.h"

// Builds the half row's boundary pairs at energy e for the parity.
static void halfpairs(int parity, double e) {
  twlsetxvh();
  wm.ee = e;
  vekmtprod();
  wm.yyp[0] = parity == 0 ? Pair{1.0, 0.0} : Pair{0.0, 1.0};
  twlcyyp();
}

int halfnodes(int parity, double e) {
  halfpairs(parity, e);
  int count = 0;
  for (int iseg = 0; iseg < wm.nseg; iseg++) {
    const Pair p0 = wm.yyp[iseg];
    const Pair p1 = wm.yyp[iseg + 1];
    if (e > wm.vv[iseg]) {
      // psi = R sin(theta0 + k s) inside the segment: one zero for every
      // multiple of pi that the phase passes on (0, d].
      const double k = wm.efac * std::sqrt(e - wm.vv[iseg]);
      const double theta0 = std::atan2(p0.psi, p0.dpsi / k);
      const double theta1 = theta0 + k * (wm.xx[iseg + 1] - wm.xx[iseg]);
      count += (int)(std::floor(theta1 / std::numbers::pi) - std::floor(theta0 / std::numbers::pi));
    } else if (p1.psi == 0.0 ? p0.psi != 0.0 : p0.psi * p1.psi < 0.0) {
      count++;  // cosh and sinh combine to at most one zero
    }
  }
  return count;
}

double halfwall(int parity, double e) {
  halfpairs(parity, e);
  return wm.yyp[wm.nseg].psi;
}

bool paritylevel(int parity, int j, double* level) {
  double lo = 0.0;  // no level lies at or below the wells' floor
  double hi = 2.0 * kBarrierV;
  while (halfnodes(parity, hi) < j + 1) hi *= 2.0;
  if (halfnodes(parity, lo) > j) return false;
  while (hi - lo > 1e-12) {
    const double mid = 0.5 * (lo + hi);
    if (halfnodes(parity, mid) >= j + 1)
      hi = mid;
    else
      lo = mid;
  }
  *level = 0.5 * (lo + hi);
  const double below = halfwall(parity, lo - 1e-9);
  const double above = halfwall(parity, hi + 1e-9);
  return below * above < 0.0;
}
