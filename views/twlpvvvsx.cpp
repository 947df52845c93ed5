// twlpvvvsx: the potential profile of the row as a step line, closed at each
// end by a hard-wall marker that rises to the data value kWallTop and ends in
// a tick kTickPixels outward and down.
#include <vector>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/views.h"

namespace {

constexpr double kWallTop = 50.0;
constexpr double kTickPixels = 5.0;

// A wall at x rising from the potential v; side is +1 for the right wall,
// -1 for the left one.
void wall(int ia, int iclr, double x, double v, double side) {
  const GraphDef& g = grdef[ia];
  double xs[3] = {x, x, x + side * kTickPixels / g.xsc};
  double ys[3] = {v, kWallTop, kWallTop - kTickPixels / g.ysc};
  grplin(2, ia, iclr, 3, xs, ys, hwnd, wm.kprlv, fpout);
}

}  // namespace

void twlpvvvsx(int ionof, int ia, int iclr) {
  if (wm.kprlv > 0) tprintf(fpout, "twlpvvvsx ionof,ia,iclr= %d %d %d\n", ionof, ia, iclr);
  if (!grpgraphok(ia) || wm.nseg < 1) return;
  int n = 2 * wm.nseg;
  std::vector<double> xp(n), yp(n);
  for (int i = 0; i < wm.nseg; i++) {
    xp[2 * i] = wm.xx[i];
    xp[2 * i + 1] = wm.xx[i + 1];
    yp[2 * i] = yp[2 * i + 1] = wm.vv[i];
  }
  if (wm.kprlv > 1)
    for (int i = 0; i < n; i++)
      tprintf(fpout, "vekpvvvsx2: i,xp,yp[i]= %d %f %f\n", i, xp[i], yp[i]);
  grplin(ionof, ia, iclr, n, xp.data(), yp.data(), hwnd, wm.kprlv, fpout);
  wall(ia, iclr, wm.xx[wm.nseg], wm.vv[wm.nseg - 1], 1);
  wall(ia, iclr, wm.xx[0], wm.vv[0], -1);
}
