// twlclrpl: erases the wave-function graph and the potential graph and draws
// their empty frames again.
#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/twlgraphs.h"
#include "views/views.h"

void twlclrpl() {
  HDC dc = GetDC(hwnd);
  grpfill(dc, grdef[kPsiGraph]);
  grpfill(dc, grdef[kPotGraph]);
  ReleaseDC(hwnd, dc);
  grplaxes(1, kPsiGraph, hwnd, wm.kprlv, fpout);
  grplaxes(1, kPotGraph, hwnd, wm.kprlv, fpout);
}
