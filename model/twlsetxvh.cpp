#include "model/twllayrow.h"
#include "model/wellmodel.h"

// The right half of the full row, from its centre of symmetry to the right
// wall: for one well the centre of the well, otherwise the centre of the
// middle barrier, whose half is segment 0.
void twlsetxvh() {
  if (wm.itype < 0 || wm.itype >= kMaxTypes) return;  // no number of wells chosen
  wm.vset = kBarrierV;
  if (wm.itype == 0) {
    wm.nseg = 2;
    wm.xx[0] = 0.0;
    wm.vv[0] = 0.0;
    wm.xx[1] = 0.5 * kWellWidth;
    wm.vv[1] = wm.vset;
    wm.xx[2] = wm.xx[1] + 0.5 * wm.xwid;
    return;
  }
  wm.nseg = 2 * wm.itype + 1;
  twllayrow(wm.nseg, false);
}
