// twlpysmp: the wave function of the current full row at the energy ee,
// sampled on a uniform grid from wall to wall.
#include "model/twlpysmp.h"

#include <climits>
#include <cmath>
#include <new>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

double twlgridpts(double len) {
  if (!(wm.dxplt > 0)) return 0;
  double q = len / wm.dxplt + 1.1;
  return q >= 0 ? std::trunc(q) : 0;
}

bool twlpysmp(PsiSamples* s) {
  int nseg = wm.nseg;
  double len = wm.xx[nseg] - wm.xx[0];
  // A count beyond int gives 0, and the trouble line below.
  const double npts = twlgridpts(len);
  wm.nxplt = npts < INT_MAX ? static_cast<int>(npts) : 0;
  int nxplt = wm.nxplt;
  if (nxplt < 2) {
    tprintf(fpout, "twlpyvsx: trouble nxplt= %d\n", nxplt);
    return false;
  }
  double dx = len / (nxplt - 1);
  if (wm.kprlv > 0)
    tprintf(fpout, "twlpyvsx start nseg,nxplt,xwid,(nxp-1)*dx,xx[nseg]= %d %d %f %f %f\n", nseg,
            nxplt, wm.xwid, (nxplt - 1) * dx, wm.xx[nseg]);

  s->y.reset(new (std::nothrow) double[nxplt]());
  if (!s->y) {
    tprintf(fpout, "twlpyvsx: trouble no buffer nxplt= %d\n", nxplt);
    return false;
  }
  double* yp = s->y.get();
  double ymax = 0;
  yp[0] = wm.yyp[0].psi;
  if (wm.kprlv > 1) tprintf(fpout, "twlpyvsx: iplt,yp=%d %f\n", 0, yp[0]);
  for (int iplt = 1; iplt < nxplt; iplt++) {
    double xplt = iplt * dx;
    // A point up to a tenth of a step above a boundary belongs to both
    // segments; the later one's value stays.
    for (int iseg = 0; iseg < nseg; iseg++) {
      if (wm.kprlv > 1)
        tprintf(fpout, "twlpyvsx iseg,xplt,xx[iseg],xx[iseg+1]=%d %f %f %f\n", iseg, xplt,
                wm.xx[iseg], wm.xx[iseg + 1]);
      if (!(xplt > wm.xx[iseg] && xplt <= wm.xx[iseg + 1] + 0.1 * dx)) continue;
      Mat2 mat;
      if (twlcmt(iseg, xplt, mat) == -1) continue;
      const Pair& p = wm.yyp[iseg];
      yp[iplt] = mat[0] * p.psi + mat[1] * p.dpsi;
      ymax = std::fmax(ymax, std::fabs(yp[iplt]));
      if (wm.kprlv > 1) {
        tprintf(fpout, "twlpyvsx: iplt,mat[0]*yyp[0]+mat[1]*yyp[1]=yp\n");
        tprintf(fpout, "\t%d  %f*%f+%f*%f=%f\n", iplt, mat[0], p.psi, mat[1], p.dpsi, yp[iplt]);
      }
    }
  }
  if (!(ymax > 0)) {
    tprintf(fpout, "twlpyvsx: trouble ymax= %f\n", ymax);
    return false;
  }
  s->n = nxplt;
  s->dx = dx;
  s->ymax = ymax;
  return true;
}
