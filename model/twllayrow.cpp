/*
 * Builds a row by letting each segment start where the previous one ended, with widths from
 * twlseglen and potentials alternating between vset and 0.
 */
#include "model/twllayrow.h"

#include "model/wellmodel.h"
#include "shell/tracelog.h"

double twlseglen(int iseg, int nseg, double xwid) {
  // For nseg 5 the widths are half barrier, well, full barrier, well, half barrier.
  if (iseg == 0 || iseg == nseg - 1) return 0.5 * xwid;
  return iseg % 2 == 0 ? xwid : kWellWidth;
}

void twllayrow(int nseg, bool trace) {
  wm.xx[0] = 0.0;
  for (int iseg = 0; iseg < nseg; iseg++) {
    wm.xx[iseg + 1] = wm.xx[iseg] + twlseglen(iseg, nseg, wm.xwid);
    const bool well = iseg % 2 == 1 && iseg != nseg - 1;
    wm.vv[iseg] = well ? 0.0 : wm.vset;
    if (trace && wm.kprlv > 0)
      tprintf(fpout, "twlsetxv2 iseg,xx,v= %d %f %f\n", iseg, wm.xx[iseg], wm.vv[iseg]);
  }
}

double twlrowlen(int nseg, double xwid) {
  double x = 0.0;
  for (int iseg = 0; iseg < nseg; iseg++) x += twlseglen(iseg, nseg, xwid);
  return x;
}
