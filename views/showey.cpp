// The Show psi and energy dialog: a state button solves that state at the
// current barrier width and draws it; the band buttons relabel the states,
// the envelope buttons add a sine envelope, "Save ee-psi" overlays states.
#include <iterator>

#include "model/wellmodel.h"
#include "model/widthbar.h"
#include "resources/resource_ids.h"
#include "shell/tracelog.h"
#include "views/twlpass.h"
#include "views/twlscroll.h"
#include "views/views.h"

int ienv = 0;
double envamp = 0.0;

namespace {

// The state buttons in template order, with the row they stand for and
// their labels in the 1st and the 2nd band.
struct StateButton {
  int id;
  int itype;
  int ist;
  const char* label[2];
};
constexpr StateButton kStates[] = {
    {kShoweyOneWell, 0, 0, {"e1", "e2"}},
    {511, 1, 0, {"e1", "e3"}},
    {512, 1, 1, {"e2", "e4"}},
    {515, 2, 0, {"e1", "e5"}},
    {516, 2, 1, {"e2", "e6"}},
    {517, 2, 2, {"e3", "e7"}},
    {518, 2, 3, {"e4", "e8"}},
    {519, 3, 0, {"e1", "e7"}},
    {520, 3, 1, {"e2", "e8"}},
    {521, 3, 2, {"e3", "e9"}},
    {522, 3, 3, {"e4", "e10"}},
    {523, 3, 4, {"e5", "e11"}},
    {524, 3, 5, {"e6", "e12"}},
    {525, 4, 0, {"e1", "e9"}},
    {526, 4, 1, {"e2", "e10"}},
    {527, 4, 2, {"e3", "e11"}},
    {528, 4, 3, {"e4", "e12"}},
    {529, 4, 4, {"e5", "e13"}},
    {530, 4, 5, {"e6", "e14"}},
    {531, 4, 6, {"e7", "e15"}},
    {532, 4, 7, {"e8", "e16"}},
};

// View state, kept for the run and set again on every opening.
int amp[1];        // width bar position
int ionofpsi = 1;  // 1: a state button erases first; 2: it draws over ("Save ee-psi")
int itypeold = 1;  // itype of the last picture a state button drew

const StateButton* state_button(int id) {
  for (const StateButton& b : kStates)
    if (b.id == id) return &b;
  return nullptr;
}

void relabel(HWND dialog, int band) {
  for (const StateButton& b : kStates) SetDlgItemTextA(dialog, b.id, b.label[band]);
}

// Redraws the chosen state. Both levels of one well live in band 0 of the
// model, so iband is held at 0 while a one-well picture is drawn.
void redraw(int ionof) {
  int iband = wm.iband;
  if (wm.itype == 0) wm.iband = 0;
  twlrshowey(ionof, itypeold);
  wm.iband = iband;
}

INT_PTR initdialog(HWND dialog) {
  wm.iband = 0;
  wm.itype = -1;
  wm.ist = 1;
  wm.xwid = 0.03;
  itypeold = 1;
  ionofpsi = 1;
  ienv = 0;
  envamp = 1.0;
  CheckRadioButton(dialog, kShoweyFirstBand, kShoweySecondBand, kShoweyFirstBand);
  if (wm.kprlv > 0) tprintf(fpout, " ShoweyDlgProc vekd12 initdialog\n");

  twlwidbar(dialog, 0, amp, "Find12DlgProc");

  twlreset();  // nothing is solved or drawn until a state button is pressed
  return TRUE;
}

INT_PTR hscroll(HWND dialog, WPARAM wparam, LPARAM lparam) {
  int ia = twlscroll(wparam, lparam, amp, std::size(amp), "dpvv", "vekd00");
  if (ia < 0) return FALSE;
  wm.xwid = twlxwid(amp[0]);
  twlwidtext(dialog, 0);
  if (wm.itype == -1) return TRUE;  // no state chosen: only the width is taken
  redraw(1);                        // a new width always starts a fresh picture
  return TRUE;
}

INT_PTR command(HWND dialog, WPARAM wparam) {
  int id = LOWORD(wparam);
  if (id == IDD_FINISHEY) {
    if (wm.kprlv > 0) tprintf(fpout, "vekd12: IDD_FINISHEY\n");
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (id == kShoweyClear) {
    if (ienv != 0) CheckDlgButton(dialog, kShoweyEnvelopeBase + ienv, BST_UNCHECKED);
    ienv = 0;
    twlreset();
    return TRUE;
  }
  if (id == kShoweyOneWell) {
    // The second level of one well is state 1 of band 0.
    int iband = wm.iband;
    wm.ist = iband == 0 ? 0 : 1;
    wm.iband = 0;
    wm.itype = 0;
    twlrshowey(ionofpsi, itypeold);
    itypeold = wm.itype;
    wm.iband = iband;
    return TRUE;
  }
  if (const StateButton* b = state_button(id)) {
    wm.itype = b->itype;
    wm.ist = b->ist;
    twlrshowey(ionofpsi, itypeold);
    itypeold = wm.itype;
    return TRUE;
  }
  if (id == kShoweyFirstBand || id == kShoweySecondBand) {
    int band = id - kShoweyFirstBand;
    if (wm.iband != band) {
      wm.iband = band;
      twlreset();
      relabel(dialog, band);
    }
    return TRUE;
  }
  if (id == kShoweySaveEePsi) {
    ionofpsi = SendDlgItemMessageA(dialog, kShoweySaveEePsi, BM_GETCHECK, 0, 0) != 0 ? 2 : 1;
    return TRUE;
  }
  if (id > kShoweyEnvelopeBase && id <= kShoweyEnvelopeBase + kShoweyEnvelopes) {
    int n = id - kShoweyEnvelopeBase;
    if (ienv == n) {  // a second click on the chosen envelope turns it off
      ienv = 0;
      CheckDlgButton(dialog, id, BST_UNCHECKED);
    } else {
      ienv = n;  // the platform has checked the button
    }
    if (wm.itype != -1) redraw(ionofpsi);
    return TRUE;
  }
  // OK and cancel too: Enter, Escape and the close box leave the view open.
  return twlpass();
}

}  // namespace

INT_PTR ShoweyDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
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
