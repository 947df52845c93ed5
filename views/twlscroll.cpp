#include "views/twlscroll.h"

#include <algorithm>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

int twlscroll(WPARAM wparam, LPARAM lparam, int* amp, int namp, const char* scroll_name,
              const char* setscroll_name) {
  HWND bar = static_cast<HWND>(lparam);
  int ia = GetWindowLongA(bar, GWL_ID) - kBarIdBase;
  if (ia < 0 || ia >= namp) return -1;
  if (wm.kprlv > 0) tprintf(fpout, "%s after scroll ia,amp[ia]= %d %d\n", scroll_name, ia, amp[ia]);

  int code = LOWORD(wparam);
  switch (code) {
    case SB_LINELEFT:
      amp[ia] = std::max(amp[ia] - 1, 0);
      break;
    case SB_LINERIGHT:
      amp[ia] = std::min(amp[ia] + 1, kBarMax);
      break;
    case SB_PAGELEFT:  // nine steps and the line step, clamped once
      amp[ia] = std::max(amp[ia] - 10, 0);
      break;
    case SB_PAGERIGHT:
      amp[ia] = std::min(amp[ia] + 10, kBarMax);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:  // taken as reported
      amp[ia] = HIWORD(wparam);
      break;
    case SB_LEFT:
      amp[ia] = 0;
      break;
    case SB_RIGHT:
      amp[ia] = kBarMax;
      break;
    default:
      return -1;
  }

  SetScrollPos(bar, SB_CTL, amp[ia], TRUE);
  if (wm.kprlv > 0)
    tprintf(fpout, "%s after setscroll ia,amp[ia]= %d %d\n", setscroll_name, ia, amp[ia]);
  return ia;
}

double twlxwid(int position) {
  return position * 0.08 / 1000 + 0.02;
}

int twlxwidpos(double xwid) {
  return static_cast<int>((xwid - 0.02) * 1000 / 0.08);
}
