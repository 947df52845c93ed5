#include "model/levelsolve.h"

#include <cmath>

#include "model/vekcbisect.h"
#include "model/vekcint.h"
#include "model/wellmodel.h"

namespace {

// The segments of a half row that share their length and potential: a row of
// identical wells has three kinds (half barriers, wells, barriers), a row of
// one well two (the well's half, a half barrier).
struct SegmentKind {
  double len;
  double v;
};

struct HalfRow {
  int nkind = 0;
  SegmentKind kind[kMaxSegs];
  int kindof[kMaxSegs];  // each segment's kind, left to right
  int nseg = 0;
  bool symmetric = true;  // start pair (1, 0), else (0, 1)
};

// Positions are sums of the same few lengths, so two segments of one kind
// differ in length by rounding alone.
HalfRow halfrow() {
  HalfRow row;
  row.nseg = wm.nseg;
  row.symmetric = wm.ist % 2 == 0;
  const double slack = 1e-12 * (1.0 + std::fabs(wm.xx[wm.nseg]));
  for (int i = 0; i < wm.nseg; i++) {
    const double len = wm.xx[i + 1] - wm.xx[i];
    int k = 0;
    while (k < row.nkind &&
           !(row.kind[k].v == wm.vv[i] && std::fabs(row.kind[k].len - len) <= slack))
      k++;
    if (k == row.nkind) row.kind[row.nkind++] = SegmentKind{len, wm.vv[i]};
    row.kindof[i] = k;
  }
  return row;
}

// psi at the right wall at energy e: the start pair carried across the row
// by each segment's matrix, as twlcmt makes it.
double wallpsi(const HalfRow& row, double e) {
  Mat2 m[kMaxSegs];
  for (int k = 0; k < row.nkind; k++) {
    const double d = row.kind[k].len;
    const double v = row.kind[k].v;
    double* mk = m[k];
    if (v == e) {
      mk[0] = 1.0, mk[1] = d, mk[2] = 0.0, mk[3] = 1.0;
    } else if (v < e) {
      const double kk = std::sqrt(e - v) * wm.efac;
      const double c = std::cos(d * kk);
      const double s = std::sin(d * kk);
      mk[0] = c, mk[1] = s / kk, mk[2] = -kk * s, mk[3] = c;
    } else {
      const double kk = std::sqrt(v - e) * wm.efac;
      // cosh and sinh from one expm1, exact enough for small arguments too.
      const double em = std::expm1(d * kk);
      const double inv = 1.0 / (em + 1.0);
      const double s = 0.5 * (em + em * inv);
      const double c = s + inv;
      mk[0] = c, mk[1] = s / kk, mk[2] = kk * s, mk[3] = c;
    }
  }
  double psi = row.symmetric ? 1.0 : 0.0;
  double dpsi = row.symmetric ? 0.0 : 1.0;
  for (int i = 0; i < row.nseg; i++) {
    const double* mi = m[row.kindof[i]];
    const double p = mi[0] * psi + mi[1] * dpsi;
    dpsi = mi[2] * psi + mi[3] * dpsi;
    psi = p;
  }
  return psi;
}

// Regula falsi on [a, b], where fa and fb have opposite signs; the Illinois
// variant halves the kept end's value when the same end moves twice, so that
// both ends close in on the zero. Narrows [a, b] to xtol or for at most 100
// trials.
void illinois(const HalfRow& row, double& a, double& b, double fa, double fb, double xtol) {
  int side = 0;
  for (int iter = 0; iter < 100 && b - a > xtol; iter++) {
    const double c = b - fb * (b - a) / (fb - fa);
    if (!(c > a && c < b)) return;  // no number left between the ends
    const double fc = wallpsi(row, c);
    if (fc == 0.0) {
      a = b = c;
      return;
    }
    if ((fc > 0.0) == (fb > 0.0)) {
      b = c;
      fb = fc;
      if (side == -1) fa *= 0.5;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb *= 0.5;
      side = 1;
    }
  }
}

// The program's wall value at e, with its trace silent.
double programwall(double e) {
  const int kprlv = wm.kprlv;
  wm.kprlv = 0;
  wm.ee = e;
  const double y = vekcewall();
  wm.kprlv = kprlv;
  return y;
}

}  // namespace

double levelsolve(int itype, int iband, int ist, double xwid) {
  vekcset(itype, iband, ist, xwid);
  twlsetxvh();
  const EnergyBracket br = vekcbracket(itype, iband, ist, xwid);
  const HalfRow row = halfrow();
  const double fl = wallpsi(row, br.el);
  const double fu = wallpsi(row, br.eu);
  if (!(br.el < br.eu) || !(fl * fu < 0.0)) return vekceat(itype, iband, ist, xwid);

  double a = br.el;
  double b = br.eu;
  illinois(row, a, b, fl, fu, 1e-3 * wm.tol);
  // The two evaluations round differently, so their signs may differ this
  // close to the zero.
  const double margin = 1e-10 * (1.0 + std::fabs(b));
  double yref = 0.0;  // the program's wall value at eu, once it is needed
  const double e = vekcbisect(
      br.el, br.eu, wm.tol, [](double, double, double) {},
      [&](double etr) {
        if (etr > b + margin) return true;
        if (etr < a - margin) return false;
        if (yref == 0.0) yref = programwall(br.eu);
        return programwall(etr) * yref > 0.0;
      },
      [](double, double, double) {});
  wm.esol[itype][iband][ist] = e;
  wm.ee = e;
  return e;
}
