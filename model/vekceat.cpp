/*
 * Selects a state in the shared wm, lets vekce solve it and reads esol back.
 */
#include "model/wellmodel.h"

void vekcset(int itype, int iband, int ist, double xwid) {
  wm.itype = itype;
  wm.iband = iband;
  wm.ist = ist;
  wm.xwid = xwid;
}

double vekceat(int itype, int iband, int ist, double xwid) {
  vekcset(itype, iband, ist, xwid);
  vekce();
  return wm.esol[itype][iband][ist];
}
