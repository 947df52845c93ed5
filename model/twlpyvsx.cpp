// twlpyvsx: samples the wave function of the current full row at the energy
// ee on a uniform grid from wall to wall, scales it to a largest magnitude
// of 1, draws it into graph ia and returns the scaled value at the right wall.
#include "graph/graph.h"
#include "graph/grpwindow.h"
#include "model/twlpysmp.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"

double twlpyvsx(int ionof, int ia, int iclr) {
  PsiSamples s;
  if (!twlpysmp(&s)) return 0;
  double* yp = s.y.get();
  for (int iplt = 0; iplt < s.n; iplt++) {
    yp[iplt] /= s.ymax;
    if (wm.kprlv > 0)
      tprintf(fpout, "vekpyvsx ionof,ia,iclr,iplt,ymax,yplt=%d %d %d %d %f %f\n", ionof, ia, iclr,
              iplt, s.ymax, yp[iplt]);
  }
  grparvi(ionof, ia, iclr, s.n, yp, s.dx, hwnd, wm.kprlv, fpout);
  double ysv = yp[s.n - 1];
  if (wm.kprlv > 1) tprintf(fpout, "vekpyvsx return ysv= %f\n", ysv);
  return ysv;
}
