#include "model/wellmodel.h"
#include "shell/tracelog.h"

// The pairs at every segment boundary from the start pair yyp[0]; matprod is
// cumulative, so each one starts from yyp[0].
void twlcyyp() {
  const Pair y0 = wm.yyp[0];
  for (int iseg = 1; iseg <= wm.nseg; iseg++) {
    const int ism = iseg - 1;
    const double* m = wm.matprod[ism];
    wm.yyp[iseg].psi = m[0] * y0.psi + m[1] * y0.dpsi;
    wm.yyp[iseg].dpsi = m[2] * y0.psi + m[3] * y0.dpsi;
    if (wm.kprlv > 1) {
      tprintf(fpout, "twlcyyp: iseg= %d  matprod[ism],yyp[ism]=yyp[iseg],\n", iseg);
      tprintf(fpout, "%f  %f* %f=  %f\n", m[0], m[1], wm.yyp[ism].psi, wm.yyp[iseg].psi);
      tprintf(fpout, "%f  %f  %f   %f\n", m[2], m[3], wm.yyp[ism].dpsi, wm.yyp[iseg].dpsi);
    }
  }
}
