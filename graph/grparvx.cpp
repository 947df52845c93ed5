// grparvx: a curve through (x, y) points, kept only while their pixel x
// increases, so the polyline only ever moves to the right.
#include <vector>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "shell/tprintf.h"

int grparvx(int ionof, int ia, int iclr, int ndat, const double* xdat, const double* ydat,
            HWND hwnd, int kprlv, FILE* fpout) {
  if (!grpgraphok(ia)) return 0;
  if (kprlv > 0)
    tprintf(fpout, " grparvx starting kprlv,ionof,ia,iclr,ndat,hwnd=%d %d %d %d %d %d\n", kprlv,
            ionof, ia, iclr, ndat, hwnd);
  if (!grpstart(ionof, ia, true, hwnd, kprlv, fpout) || ndat <= 0) return 0;
  if (!grpcurveclr("grparvx", iclr, ia, fpout)) return 0;

  const GraphDef& g = grdef[ia];
  std::vector<POINT> pts;
  pts.reserve(ndat);
  int lastx = -1;
  for (int i = 0; i < ndat; i++) {
    int px = grpmapx(g, xdat[i]);
    if (px > lastx) {
      pts.push_back({px, grpmapy(g, ydat[i])});
      lastx = px;
    }
  }
  grppolyline(hwnd, iclr, pts);
  return 0;
}
