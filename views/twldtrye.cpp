// The Try energy dialog: a coarse and a fine energy bar, the barrier width
// bar and the number of wells; every change redraws through twlrtrye.
#include <iterator>

#include "model/wellmodel.h"
#include "model/widthbar.h"
#include "resources/resource_ids.h"
#include "shell/tracelog.h"
#include "views/twlpass.h"
#include "views/twlscroll.h"
#include "views/views.h"

namespace {

constexpr int kEnergyDecimals = 5;  // the energies' texts, as "%7.5f"

// View state, kept for the run and set again on every opening.
double ecoarse;  // 0 to 100 in steps of 0.1
double efine;    // -1 to +1 in steps of 0.002
int amp[3];      // bar positions: 0 coarse, 1 fine, 2 width

// The well-count radio button of a command id: itype, or -1 for another id.
int wells_itype(int id) {
  switch (id) {
    case kTryeOneWell:
      return 0;
    case kTryeTwoWells:
      return 1;
    case kTryeFourWells:
      return 2;
    case kTryeSixWells:
      return 3;
    case kTryeEightWells:
      return 4;
    default:
      return -1;
  }
}

INT_PTR initdialog(HWND dialog) {
  wm.itype = 0;
  wm.nseg = 3;
  wm.xwid = 0.02;
  ecoarse = 3.2;
  efine = 0.0;
  wm.vset = kBarrierV;
  wm.yyp[0] = Pair{0.0, 1.0};
  tprintf(fpout, " twldtrye initdialog\n");
  CheckRadioButton(dialog, kTryeOneWell, kTryeEightWells, kTryeOneWell + wm.itype);

  amp[0] = static_cast<int>(ecoarse * 10);
  amp[1] = static_cast<int>(efine * 500 + 500);
  wm.ee = ecoarse + efine;
  twlsetbar(dialog, 0, amp[0], kEnergyDecimals, ecoarse, "twldtrye");
  twlsetbar(dialog, 1, amp[1], kEnergyDecimals, efine, "twldtrye");
  twlwidbar(dialog, 2, amp, "twldtrye");
  twltext(dialog, kTryeEnergyText, kEnergyDecimals, wm.ee);

  twlrtrye();
  return TRUE;
}

INT_PTR hscroll(HWND dialog, WPARAM wparam, LPARAM lparam) {
  int ia = twlscroll(wparam, lparam, amp, std::size(amp), "twldtrye", "twldtrye");
  if (ia < 0) return FALSE;

  if (ia == 0) {
    // The coarse bar always brings the fine energy back to 0, its bar to the middle.
    ecoarse = amp[0] / 10.0;
    efine = 0.0;
    amp[1] = 500;
    twltext(dialog, 81, kEnergyDecimals, efine);
    SetScrollPos(GetDlgItem(dialog, 71), SB_CTL, amp[1], TRUE);
  } else if (ia == 1) {
    efine = (amp[1] - 500) / 500.0;
  } else {
    wm.xwid = twlxwid(amp[2]);
  }
  wm.ee = ecoarse + efine;
  if (ia == 2) {
    twlwidtext(dialog, ia);
  } else {
    twltext(dialog, ia + kTextIdBase, kEnergyDecimals, ia == 0 ? ecoarse : efine);
    twltext(dialog, kTryeEnergyText, kEnergyDecimals, wm.ee);
  }

  twlrtrye();
  return TRUE;
}

INT_PTR command(HWND dialog, WPARAM wparam) {
  int id = LOWORD(wparam);
  if (id == IDD_FINISHTRYE) {
    if (wm.kprlv > 0) tprintf(fpout, "twldtrye: IDD_FINISHTRYE\n");
    EndDialog(dialog, 1);
    return TRUE;
  }
  int itype = wells_itype(id);
  if (itype >= 0) {  // the platform has checked the button
    wm.itype = itype;
    twlrtrye();
    return TRUE;
  }
  // Cancel and OK too: Escape and the close box leave the view open.
  return twlpass();
}

}  // namespace

INT_PTR twldtrye(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return initdialog(dialog);
    case WM_HSCROLL:
      return hscroll(dialog, wparam, lparam);
    case WM_COMMAND:
      return command(dialog, wparam);
    default:
      return twlpass();
  }
}
