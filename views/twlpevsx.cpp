// twlpevsx: a line at the current energy across the whole row, wall to wall.
#include "graph/graph.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/views.h"

void twlpevsx(int ionof, int ia, int iclr) {
  double xs[2] = {0, wm.xx[wm.nseg]};
  double ys[2] = {wm.ee, wm.ee};
  grplin(ionof, ia, iclr, 2, xs, ys, hwnd, wm.kprlv, fpout);
}
