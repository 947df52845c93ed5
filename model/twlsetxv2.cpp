#include "model/twllayrow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"

// The full row of itype's wells, from the left hard wall to the right one.
void twlsetxv2() {
  if (wm.itype < 0 || wm.itype >= kMaxTypes) return;  // no number of wells chosen
  wm.vset = kBarrierV;
  wm.nseg = twlfullnseg(wm.itype);
  if (wm.kprlv > 0)
    tprintf(fpout, "twlsetxv2 itype,nseg,vset= %d %d %d\n", wm.itype, wm.nseg, (int)wm.vset);
  twllayrow(wm.nseg, true);
}
