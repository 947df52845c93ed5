#include "model/twllayrow.h"

#include "model/wellmodel.h"
#include "shell/tracelog.h"

void twllayrow(int nseg, bool trace) {
  for (int iseg = 0; iseg < nseg; iseg++) {
    if (iseg == 0) {
      wm.xx[0] = 0.0;
      wm.vv[0] = wm.vset;
      wm.xx[1] = 0.5 * wm.xwid;
    } else if (iseg == nseg - 1) {
      wm.xx[iseg + 1] = wm.xx[iseg] + 0.5 * wm.xwid;
      wm.vv[iseg] = wm.vset;
    } else if (iseg % 2 == 0) {
      wm.xx[iseg + 1] = wm.xx[iseg] + wm.xwid;
      wm.vv[iseg] = wm.vset;
    } else {
      wm.xx[iseg + 1] = wm.xx[iseg] + kWellWidth;
      wm.vv[iseg] = 0.0;
    }
    if (trace && wm.kprlv > 0)
      tprintf(fpout, "twlsetxv2 iseg,xx,v= %d %f %f\n", iseg, wm.xx[iseg], wm.vv[iseg]);
  }
}
