#include "model/vekcint.h"

#include <algorithm>
#include <cmath>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

int vekcint(double* el, double* eu) {
  const int ntab = std::min(wm.nint, kMaxWidths);
  wm.dxwid = (wm.xwid - wm.xwid0) / wm.xwidint;
  int iwint = 0;
  double fac = 0.0;
  if (!std::isfinite(wm.dxwid)) {
    wm.dxwid = 0.0;  // no usable spacing: width number 0
  } else if (ntab >= 2) {
    // Truncation toward zero, then limited to 0..ntab-2; done in double so
    // that no width number is too large for an int.
    const double top = ntab - 2;
    iwint = wm.dxwid >= top ? ntab - 2 : (wm.dxwid < 0.0 ? 0 : (int)wm.dxwid);
    fac = wm.dxwid - iwint;
  }
  const int nxt = ntab >= 2 ? iwint + 1 : iwint;
  const double* lo = wm.elb[wm.itype][wm.iband][wm.ist];
  const double* hi = wm.eub[wm.itype][wm.iband][wm.ist];
  *eu = (1.0 - fac) * hi[iwint] + fac * hi[nxt];
  *el = (1.0 - fac) * lo[iwint] + fac * lo[nxt];
  if (wm.kprlv > 1)
    tprintf(fpout, "vekce interp: xwid,dxwid,iwint,fac,el,eu=%f %f %d %f %f %f\n", wm.xwid,
            wm.dxwid, iwint, fac, *el, *eu);
  return iwint;
}
