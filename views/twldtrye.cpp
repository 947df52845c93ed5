// The Try energy dialog: a coarse and a fine energy bar, the barrier width
// bar and the number of wells; every change redraws through twlrtrye.
#include <cstdio>
#include <iterator>

#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/twlpass.h"
#include "views/twlscroll.h"
#include "views/views.h"

namespace {

constexpr int IDD_FINISHTRYE = 700;
constexpr int kEnergyText = 90;
constexpr int kFirstWells = 411;  // radio buttons 411, 412, 414, 416, 418
constexpr int kLastWells = 418;

// View state, kept for the run and set again on every opening.
double ecoarse;  // 0 to 100 in steps of 0.1
double efine;    // -1 to +1 in steps of 0.002
int amp[3];      // bar positions: 0 coarse, 1 fine, 2 width

// Shows value as "%7.5f" or "%7.4f": 7 wide with the given decimals.
void set_text(HWND dialog, int id, int decimals, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.*f", decimals, value);
  SetDlgItemTextA(dialog, id, text);
}

// The well-count radio button of a command id: itype, or -1 for another id.
int wells_itype(int id) {
  switch (id) {
    case 411:
      return 0;
    case 412:
      return 1;
    case 414:
      return 2;
    case 416:
      return 3;
    case 418:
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
  wm.vset = 40.0;
  wm.yyp[0] = Pair{0.0, 1.0};
  tprintf(fpout, " twldtrye initdialog\n");
  CheckRadioButton(dialog, kFirstWells, kLastWells, kFirstWells + wm.itype);

  for (int ia = 0; ia < 3; ia++) {
    int decimals = 5;
    double value;
    if (ia == 0) {
      amp[ia] = static_cast<int>(ecoarse * 10);
      value = ecoarse;
    } else if (ia == 1) {
      amp[ia] = static_cast<int>(efine * 500 + 500);
      value = efine;
    } else {
      amp[ia] = twlxwidpos(wm.xwid);
      decimals = 4;
      value = wm.xwid;
    }
    if (ia < 2) wm.ee = ecoarse + efine;
    if (wm.kprlv > 0)
      tprintf(fpout, " twldtrye ia,iCtrl,amp[ia]= %d %d %d\n", ia, ia + kBarIdBase, amp[ia]);
    set_text(dialog, ia + kTextIdBase, decimals, value);
    HWND bar = GetDlgItem(dialog, ia + kBarIdBase);
    SetScrollRange(bar, SB_CTL, 0, kBarMax, FALSE);
    SetScrollPos(bar, SB_CTL, amp[ia], FALSE);
  }
  set_text(dialog, kEnergyText, 5, wm.ee);

  twlrtrye();
  return TRUE;
}

INT_PTR hscroll(HWND dialog, WPARAM wparam, LPARAM lparam) {
  int ia = twlscroll(wparam, lparam, amp, std::size(amp), "twldtrye", "twldtrye");
  if (ia < 0) return FALSE;

  int decimals = 5;
  double value = 0.0;
  if (ia == 0) {
    // The coarse bar always brings the fine energy back to 0, its bar to the middle.
    ecoarse = amp[0] / 10.0;
    efine = 0.0;
    amp[1] = 500;
    set_text(dialog, 81, 5, efine);
    SetScrollPos(GetDlgItem(dialog, 71), SB_CTL, amp[1], TRUE);
    value = ecoarse;
  } else if (ia == 1) {
    efine = (amp[1] - 500) / 500.0;
    value = efine;
  } else if (ia == 2) {
    wm.xwid = twlxwid(amp[2]);
    decimals = 4;
    value = wm.xwid;
  }
  wm.ee = ecoarse + efine;
  set_text(dialog, ia + kTextIdBase, decimals, value);
  if (ia == 0 || ia == 1) set_text(dialog, kEnergyText, 5, wm.ee);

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
