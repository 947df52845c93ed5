// The Try energy driver: the wave function started at the left wall with
// value 0 and slope 1, carried across the full row at the energy ee.
#include <cstdio>

#include "graph/graph.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/twlgraphs.h"
#include "views/views.h"

void twlrtrye() {
  tprintf(fpout, "twlrtrye itype,iband,ist,ee=%d %d %d %f\n", wm.itype, wm.iband, wm.ist, wm.ee);
  twlsetxv2();
  vekmtprod();
  twlcyyp();
  double yend = twlpyvsx(1, kPsiGraph, 3);  // the normalised value at the right wall
  twlpvvvsx(1, kPotGraph, 0);
  twlpevsx(2, kPotGraph, 3);

  char message[96];
  std::snprintf(message, sizeof message, "yend=%f        Energy=%7.3f", yend, wm.ee);
  grpmsg(1, kTextGraph, 0, 0, message, hwnd, wm.kprlv, fpout);
}
