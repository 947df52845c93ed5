// The Show energy bands dialog: one width bar; every change solves and
// draws the twelve levels of six wells again through twlrshowne.
#include <iterator>

#include "model/wellmodel.h"
#include "model/widthbar.h"
#include "resources/resource_ids.h"
#include "shell/tracelog.h"
#include "views/twlpass.h"
#include "views/twlscroll.h"
#include "views/views.h"

namespace {

int amp[1];  // width bar position, kept for the run

INT_PTR initdialog(HWND dialog) {
  if (wm.kprlv > 0) tprintf(fpout, " ShowneDlgProc initdialog\n");
  wm.iband = 0;
  wm.itype = 3;
  wm.ist = 1;
  wm.xwid = 0.02;
  twlwidbar(dialog, 0, amp, "ShowneDlgProc");
  twlrshowne();
  return TRUE;
}

INT_PTR hscroll(HWND dialog, WPARAM wparam, LPARAM lparam) {
  int ia = twlscroll(wparam, lparam, amp, std::size(amp), "dpvv", "vekd00");
  if (ia < 0) return FALSE;
  wm.xwid = twlxwid(amp[0]);
  twlwidtext(dialog, 0);
  twlrshowne();
  return TRUE;
}

INT_PTR command(HWND dialog, WPARAM wparam) {
  if (LOWORD(wparam) == kShowneFinish) {
    if (wm.kprlv > 0) tprintf(fpout, "vekd12: IDD_FINISHEY\n");
    EndDialog(dialog, 1);
    return TRUE;
  }
  return twlpass();
}

}  // namespace

INT_PTR ShowneDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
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
