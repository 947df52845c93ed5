// grparvi: a curve through values given at a uniform x step from x = 0. Of the
// samples that fall on one pixel column only the first is drawn, and the last
// sample always is, so long sample rows cost no more than the graph is wide.
#include <cstdint>
#include <vector>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "shell/tprintf.h"

int grparvi(int ionof, int ia, int iclr, int npnt, const double* yval, double dx, HWND hwnd,
            int kprlv, FILE* fpout) {
  if (!grpgraphok(ia)) return 0;
  if (kprlv > 0)
    tprintf(fpout, " grparvi ia,ionof,iclr,npnt,hwnd= %d %d %d %d %d\n", ia, ionof, iclr, npnt,
            hwnd);
  if (!grpstart(ionof, ia, true, hwnd, kprlv, fpout) || npnt <= 0) return 0;
  if (!grpcurveclr("grparvi", iclr, ia, fpout)) return 0;

  const GraphDef& g = grdef[ia];
  std::vector<POINT> pts;
  pts.reserve(npnt);
  int lastx = -100;
  for (int i = 0; i < npnt; i++) {
    int px = grpmapx(g, i * dx);
    if (i == npnt - 1 || px != lastx) {
      // The y mapping of this routine leaves out yp0.
      pts.push_back({px, grppix(std::int64_t{g.ixy0.y} - grptrunc(yval[i] * g.ysc + 0.49))});
      lastx = px;
    }
  }
  grppolyline(hwnd, iclr, pts);
  return 0;
}
