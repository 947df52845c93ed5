/*
 * Drives the views' scroll bars and the number beside each. Bar ia has its control at ia +
 * kBarIdBase, its text at ia + kTextIdBase and its position in the caller's amp[ia]. twlscroll
 * moves only position and thumb; the caller then derives the value and rewrites the text.
 */
#include "views/twlscroll.h"

#include <algorithm>
#include <cstdio>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

namespace {
constexpr int kWidthDecimals = 4;
}

void twltext(HWND dialog, int id, int decimals, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.*f", decimals, value);
  SetDlgItemTextA(dialog, id, text);
}

void twlsetbar(HWND dialog, int ia, int pos, int decimals, double value, const char* name) {
  if (wm.kprlv > 0)
    tprintf(fpout, " %s ia,iCtrl,amp[ia]= %d %d %d\n", name, ia, ia + kBarIdBase, pos);
  twltext(dialog, ia + kTextIdBase, decimals, value);
  HWND bar = GetDlgItem(dialog, ia + kBarIdBase);
  // The range goes first, since the platform clamps a position to the range in force.
  SetScrollRange(bar, SB_CTL, 0, kBarMax, FALSE);
  SetScrollPos(bar, SB_CTL, pos, FALSE);
}

void twlwidbar(HWND dialog, int ia, int* amp, const char* name) {
  // Overwrites the kept position, so wm.xwid must be set before the call.
  amp[ia] = twlxwidpos(wm.xwid);
  twlsetbar(dialog, ia, amp[ia], kWidthDecimals, wm.xwid, name);
}

void twlwidtext(HWND dialog, int ia) {
  twltext(dialog, ia + kTextIdBase, kWidthDecimals, wm.xwid);
}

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
      // From 995 a page right stops at 1000, not 1005.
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
      // Other codes, such as the end of a scroll, leave amp unchanged, and -1 spares the caller a
      // redraw.
      return -1;
  }

  SetScrollPos(bar, SB_CTL, amp[ia], TRUE);
  if (wm.kprlv > 0)
    tprintf(fpout, "%s after setscroll ia,amp[ia]= %d %d\n", setscroll_name, ia, amp[ia]);
  return ia;
}
