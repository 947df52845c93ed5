#include "model/wellmodel.h"

double vekceat(int itype, int iband, int ist, double xwid) {
  wm.itype = itype;
  wm.iband = iband;
  wm.ist = ist;
  wm.xwid = xwid;
  vekce();
  return wm.esol[itype][iband][ist];
}
