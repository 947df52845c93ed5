// twlpyvsx: samples the wave function of the current full row at the energy
// ee on a uniform grid from wall to wall, scales it to a largest magnitude
// of 1, draws it into graph ia and returns the scaled value at the right wall.
#include <climits>
#include <cmath>
#include <memory>
#include <new>

#include "graph/graph.h"
#include "model/wellmodel.h"
#include "shell/shell.h"
#include "shell/tracelog.h"

double twlgridpts(double len) {
  if (!(wm.dxplt > 0)) return 0;
  double q = len / wm.dxplt + 1.1;
  return q >= 0 ? std::trunc(q) : 0;
}

double twlpyvsx(int ionof, int ia, int iclr) {
  int nseg = wm.nseg;
  double len = wm.xx[nseg] - wm.xx[0];
  // A count beyond int gives 0, and the trouble line below.
  const double npts = twlgridpts(len);
  wm.nxplt = npts < INT_MAX ? static_cast<int>(npts) : 0;
  int nxplt = wm.nxplt;
  if (nxplt < 2) {
    tprintf(fpout, "twlpyvsx: trouble nxplt= %d\n", nxplt);
    return 0;
  }
  double dx = len / (nxplt - 1);
  if (wm.kprlv > 0)
    tprintf(fpout, "twlpyvsx start nseg,nxplt,xwid,(nxp-1)*dx,xx[nseg]= %d %d %f %f %f\n", nseg,
            nxplt, wm.xwid, (nxplt - 1) * dx, wm.xx[nseg]);

  std::unique_ptr<double[]> yp(new (std::nothrow) double[nxplt]());
  if (!yp) {
    tprintf(fpout, "twlpyvsx: trouble no buffer nxplt= %d\n", nxplt);
    return 0;
  }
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
    return 0;
  }

  for (int iplt = 0; iplt < nxplt; iplt++) {
    yp[iplt] /= ymax;
    if (wm.kprlv > 0)
      tprintf(fpout, "vekpyvsx ionof,ia,iclr,iplt,ymax,yplt=%d %d %d %d %f %f\n", ionof, ia, iclr,
              iplt, ymax, yp[iplt]);
  }
  grparvi(ionof, ia, iclr, nxplt, yp.get(), dx, hwnd, wm.kprlv, fpout);
  double ysv = yp[nxplt - 1];
  if (wm.kprlv > 1) tprintf(fpout, "vekpyvsx return ysv= %f\n", ysv);
  return ysv;
}
