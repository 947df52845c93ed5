// The Show psi and energy driver: solves the chosen state, then draws its
// wave function, the potential and the energy line, and the envelope if any.
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/twlgraphs.h"
#include "views/views.h"

void twlrshowey(int ionof, int itypeold) {
  if (wm.kprlv > 0)
    tprintf(fpout, "twlrshowey itype,iband,ist=%d %d %d\n", wm.itype, wm.iband, wm.ist);
  if (itypeold != wm.itype) ionof = 1;  // a new number of wells starts a fresh picture
  vekce();
  twlsetxv2();
  vekmtprod();
  wm.yyp[0] = Pair{0.0, 1.0};
  twlcyyp();
  twlpyvsx(ionof, kPsiGraph, wm.ist + 3);
  twlpvvvsx(ionof, kPotGraph, 0);
  twlpevsx(2, kPotGraph, wm.ist + 3);
  if (ienv != 0) twlpenvsx();
}
