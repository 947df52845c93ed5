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

// The root of g between lo and hi, where g(lo) and g(hi) differ in sign, by
// bisection until the interval cannot be halved in doubles.
template <typename G>
double bisect(G g, double lo, double hi) {
  const bool low_positive = g(lo) > 0;
  for (int it = 0; it < 200; it++) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    if ((g(mid) > 0) == low_positive)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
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
      const double edge = bisect(outside, e, e + kScanStep);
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
  for (double k : ks) {
    const double target = std::cos(k * d);
    // f - target is positive at the lower edge of an even band, negative at that of an odd one.
    const double sign = b % 2 == 0 ? 1 : -1;
    const auto g = [&](double e) {
      const double v = sign * (cell.f(e) - target);
      return e <= band.lo ? 1 : (e >= band.hi ? -1 : v);
    };
    energies.push_back(bisect(g, band.lo, band.hi));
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
