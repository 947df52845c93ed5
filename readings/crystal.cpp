#include "readings/crystal.h"

#include <cmath>
#include <numbers>

#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "readings/levels.h"
#include "readings/model_aside.h"

namespace {

constexpr double kScanStep = 0.05;  // eV: far below the gaps between the lowest bands
constexpr double kScanTop = 2 * kBarrierV;

// The model set aside with one cell laid out: the row of one well.
class Cell {
 public:
  explicit Cell(double xwid) {
    wm.itype = 0;
    wm.xwid = xwid;
    twlsetxv2();
  }
  double f(double e) {
    wm.ee = e;
    vekmtprod();
    const double* m = wm.matprod[wm.nseg - 1];
    return 0.5 * (m[0] + m[3]);
  }

 private:
  ModelAside aside_;
};

// The root of g between lo and hi, where g(lo) and g(hi) differ in sign:
// false position with the Illinois step (the end that stays has its value
// halved), which takes some ten evaluations where bisection takes fifty,
// until the estimate moves by less than a few parts in 10^15.
template <typename G>
double root(G g, double lo, double hi) {
  double glo = g(lo), ghi = g(hi);
  double x = 0.5 * (lo + hi);
  int kept = 0;  // the end kept last time: -1 low, 1 high
  for (int it = 0; it < 200; it++) {
    double next = (lo * ghi - hi * glo) / (ghi - glo);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) break;  // the bracket cannot shrink
    const bool settled = it > 0 && std::fabs(next - x) <= 4e-15 * std::fabs(next);
    x = next;
    const double gx = g(x);
    if (gx == 0 || settled) break;
    if ((gx > 0) == (glo > 0)) {
      lo = x;
      glo = gx;
      if (kept == 1) ghi *= 0.5;
      kept = 1;
    } else {
      hi = x;
      ghi = gx;
      if (kept == -1) glo *= 0.5;
      kept = -1;
    }
  }
  return x;
}

}  // namespace

double cell_length(double xwid) {
  return kWellWidth + xwid;
}

double half_trace(double xwid, double energy) {
  return Cell(xwid).f(energy);
}

std::vector<CrystalBand> crystal_bands(double xwid, int count) {
  Cell cell(xwid);
  const auto outside = [&](double e) {
    const double f = cell.f(e);
    return f * f - 1;
  };
  std::vector<CrystalBand> bands;
  double lo = 0;
  bool inside = false;
  double e = kScanStep / 2;
  double g = outside(e);
  for (; e < kScanTop && static_cast<int>(bands.size()) < count; e += kScanStep) {
    const double next = outside(e + kScanStep);
    if ((next > 0) != (g > 0)) {
      const double edge = root(outside, e, e + kScanStep);
      if (!inside)
        lo = edge;
      else
        bands.push_back(CrystalBand{lo, edge});
      inside = !inside;
    }
    g = next;
  }
  return bands;
}

std::vector<double> crystal_energies(double xwid, int b, const CrystalBand& band,
                                     const std::vector<double>& ks) {
  Cell cell(xwid);
  const double d = cell_length(xwid);
  std::vector<double> energies;
  // f - cos(k d) is positive at the lower edge of an even band, negative at
  // that of an odd one; at k = 0 and pi/d the root is an edge.
  const double sign = b % 2 == 0 ? 1 : -1;
  for (double k : ks) {
    const double target = std::cos(k * d);
    const auto g = [&](double e) { return sign * (cell.f(e) - target); };
    if (g(band.lo) <= 0)
      energies.push_back(band.lo);
    else if (g(band.hi) >= 0)
      energies.push_back(band.hi);
    else
      energies.push_back(root(g, band.lo, band.hi));
  }
  return energies;
}

int bloch_j(int itype, int band, int ist) {
  const int wells = twlnwells(itype);
  const int n = level_number(itype, band, ist) - 1;
  const int s = n % wells;
  return n / wells == 0 ? s + 1 : wells - 1 - s;
}

double bloch_k(int itype, int j, double xwid) {
  return j * std::numbers::pi / (twlnwells(itype) * cell_length(xwid));
}
