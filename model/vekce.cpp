#include "model/vekcbisect.h"
#include "model/vekcint.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"

// The start pair is (1, 0) for a symmetric state (even ist) and (0, 1) for an
// antisymmetric one, so the value is m11 or m12 of the last matrix.
double vekcewall() {
  vekmtprod();
  const double* m = wm.matprod[wm.nseg - 1];
  return wm.ist % 2 == 0 ? m[0] : m[1];
}

// The eigen-energy of state (itype, iband, ist) at barrier width xwid, by
// bisection over the half row inside the run file's interpolated bracket.
void vekce() {
  if (wm.itype < 0 || wm.itype >= kMaxTypes || wm.iband < 0 || wm.iband >= kMaxBands ||
      wm.ist < 0 || wm.ist >= kMaxStates)
    return;  // not a state of the tables
  if (wm.kprlv > 0)
    tprintf(fpout, "vekce start: itype,ist,iband,nseg= %d %d %d %d\n", wm.itype, wm.ist, wm.iband,
            wm.nseg);
  twlsetxvh();
  double el;
  double eu;
  vekcint(&el, &eu);

  // The sign at the upper end of the bracket is the reference for every trial.
  wm.ee = eu;
  const double yref = vekcewall();
  double ytr = 0.0;
  const double etr = vekcbisect(
      el, eu, wm.tol,
      [](double l, double u, double e) {
        if (wm.kprlv > 2) tprintf(fpout, "vekcstate:iter: el,eu,etr= %f %f %f\n", l, u, e);
      },
      [&](double e) {
        wm.ee = e;
        ytr = vekcewall();
        return ytr * yref > 0.0;  // same sign as at the upper end: the zero lies below
      },
      [&](double l, double u, double e) {
        if (wm.kprlv > 2)
          tprintf(fpout, "vekcstate iter: el,eu,etr,ytr=%f %f %f %f\n", l, u, e, ytr);
      });
  wm.esol[wm.itype][wm.iband][wm.ist] = etr;
  if (wm.kprlv > 0)
    tprintf(fpout, "vekcstate itype,ist,esol= %d %d %f\n", wm.itype, wm.ist,
            wm.esol[wm.itype][wm.iband][wm.ist]);
  wm.ee = etr;
}
