#include <cmath>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

// The matrix that carries (psi, dpsi/dx) from xx[iseg] to xr inside segment
// iseg at energy ee; stores the segment's wave number in kk[iseg]. Returns -1,
// leaving mat and kk alone, when xr lies outside the segment (with an
// allowance of a tenth of the plot step at its upper end).
int twlcmt(int iseg, double xr, Mat2 mat) {
  if (wm.kprlv > 0)
    tprintf(fpout, "cmt: iseg,xr,xx[iseg],ee,vv[iseg]= %d %f %f %f %f\n", iseg, xr, wm.xx[iseg],
            wm.ee, wm.vv[iseg]);
  if (wm.nseg > 1 && (xr < wm.xx[iseg] || xr > wm.xx[iseg + 1] + 0.1 * wm.dxplt)) {
    tprintf(fpout, "twlcmt bad xr: iseg,xr,xlo,xhi=%d %f %f %f\n", iseg, xr, wm.xx[iseg],
            wm.xx[iseg + 1]);
    return -1;
  }
  const double d = xr - wm.xx[iseg];
  const double v = wm.vv[iseg];
  const double e = wm.ee;
  if (v == e) {
    mat[0] = 1.0;
    mat[1] = d;
    mat[2] = 0.0;
    mat[3] = 1.0;
    if (wm.kprlv > 1) {
      tprintf(fpout, "twlcmt vv=ee= iseg=%d\n", iseg);
      tprintf(fpout, "twlcmat mat= %f %f %f %f\n", mat[0], mat[1], mat[2], mat[3]);
    }
    return 1;
  }
  double arg;
  if (v < e) {  // oscillating
    wm.kk[iseg] = std::sqrt(e - v) * wm.efac;
    arg = d * wm.kk[iseg];
    const double c = std::cos(arg);
    const double s = std::sin(arg);
    mat[0] = c;
    mat[1] = s / wm.kk[iseg];
    mat[2] = -wm.kk[iseg] * s;
    mat[3] = c;
  } else {  // growing and decaying
    wm.kk[iseg] = std::sqrt(v - e) * wm.efac;
    arg = d * wm.kk[iseg];
    const double c = std::cosh(arg);
    const double s = std::sinh(arg);
    mat[0] = c;
    mat[1] = s / wm.kk[iseg];
    mat[2] = wm.kk[iseg] * s;
    mat[3] = c;
  }
  if (wm.kprlv > 1) {
    tprintf(fpout, "twlcmt iseg,vv[],ee,kk[],arg=%d %f %f %f %f\n", iseg, v, e, wm.kk[iseg], arg);
    tprintf(fpout, "twlcmt mat= %f %f %f %f\n", mat[0], mat[1], mat[2], mat[3]);
  }
  return 1;
}
