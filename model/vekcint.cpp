#include "model/vekcint.h"

#include <algorithm>
#include <cmath>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

EnergyBracket vekcbracket(int itype, int iband, int ist, double xwid) {
  const int ntab = std::min(wm.nint, kMaxWidths);
  EnergyBracket b{0.0, 0.0, (xwid - wm.xwid0) / wm.xwidint, 0, 0.0};
  if (!std::isfinite(b.dxwid)) {
    b.dxwid = 0.0;  // no usable spacing: width number 0
  } else if (ntab >= 2) {
    // Truncation toward zero, then limited to 0..ntab-2; done in double so
    // that no width number is too large for an int.
    const double top = ntab - 2;
    b.iwint = b.dxwid >= top ? ntab - 2 : (b.dxwid < 0.0 ? 0 : (int)b.dxwid);
    b.fac = b.dxwid - b.iwint;
  }
  const int nxt = ntab >= 2 ? b.iwint + 1 : b.iwint;
  const double* lo = wm.elb[itype][iband][ist];
  const double* hi = wm.eub[itype][iband][ist];
  b.eu = (1.0 - b.fac) * hi[b.iwint] + b.fac * hi[nxt];
  b.el = (1.0 - b.fac) * lo[b.iwint] + b.fac * lo[nxt];
  return b;
}

int vekcint(double* el, double* eu) {
  const EnergyBracket b = vekcbracket(wm.itype, wm.iband, wm.ist, wm.xwid);
  wm.dxwid = b.dxwid;
  *eu = b.eu;
  *el = b.el;
  if (wm.kprlv > 1)
    tprintf(fpout, "vekce interp: xwid,dxwid,iwint,fac,el,eu=%f %f %d %f %f %f\n", wm.xwid,
            wm.dxwid, b.iwint, b.fac, *el, *eu);
  return b.iwint;
}
