// The main window procedure: the menu, the view commands and the end.
#include <cmath>

#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "shell/tracelog.h"
#include "views/views.h"

namespace {

// Every view starts on a cleared surface: the whole client area is filled
// with the run file's raster operation.
void vekerase() {
  HDC hdc = GetDC(hwnd);
  PatBlt(hdc, 0, 0, 1024, 768, static_cast<DWORD>(wm.irop));
  ReleaseDC(hwnd, hdc);
}

// Quit, a failed view and the destruction of the window all end this way.
LRESULT vekend() {
  fpout_close();
  PostQuitMessage(0);
  return 0;
}

// A view command: erase, run the modal view, and end the program when the
// view fails (result 0).
LRESULT vekview(const char* name, DLGPROC proc, const char* failed) {
  vekerase();
  if (DialogBoxParamA(hinst, name, hwnd, proc, 0)) return 0;
  tprintf(fpout, "%s", failed);
  return vekend();
}

LRESULT vekcommand(int id) {
  switch (id) {
    case IDM_TRYE:
      if (wm.kprlv > 0)
        tprintf(fpout, " vekwndpr IDM_TRYE nseg,xx[0],xx[1]=%d %f %f\n", wm.nseg, wm.xx[0],
                wm.xx[1]);
      return vekview(kTryeDialog, twldtrye, "vekwndpr TryeDlg failed\n");
    case IDM_SHOWEY:
      if (wm.kprlv > 0) tprintf(fpout, " twlwndpr IDM_SHOWEY");
      return vekview(kShoweyDialog, ShoweyDlgProc, "twlwndpr ShoweyDlg failed\n");
    case IDM_SHOWNE:
      if (wm.kprlv > 0) tprintf(fpout, " vekwndpr IDM_SHOWNE");
      return vekview(kShowneDialog, ShowneDlgProc, "vekwndpr ShowneDlg failed\n");
    case IDM_CONTENTS:
    case IDM_ABOUT:
      return 0;
    case IDM_QUIT:
      tprintf(fpout, "wndpr: clean EXIT via Button QUIT !");
      return vekend();
    default:
      return 0;
  }
}

}  // namespace

LRESULT vekwndpr(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  hwnd = window;
  switch (message) {
    case WM_CREATE:
      wm.pi = 4.0 * std::atan(1.0);
      tprintf(fpout, "vekwndpr0 starting WM_CREATE\n");
      hmenum = LoadMenuA(hinst, "VEKMENU");
      tprintf(fpout, "vekwndpr1 hmenum= %d\n", hmenum);
      SetMenu(hwnd, hmenum);
      return 0;
    case WM_COMMAND:
      return vekcommand(LOWORD(wparam));
    case WM_DESTROY:
      return vekend();
    default:
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}
