// The scroll bars of the three views: their set-up on opening and the
// scroll-position rule (the positions' widths are in model/widthbar.h).
#pragma once

#include "model/widthbar.h"
#include "resources/resource_ids.h"
#include "shell/platform/winapi.h"

// Writes value as "%7.<decimals>f", the text of the dialog's control id.
void twltext(HWND dialog, int id, int decimals, double value);

// Sets up bar ia (id 70 + ia) of a view on opening: when kprlv > 0 the trace
// line " <name> ia,iCtrl,amp[ia]= " with ia, the bar's id and pos, then value
// as the bar's text (id 80 + ia), the range 0 to kBarMax and the position
// pos, the bar not redrawn.
void twlsetbar(HWND dialog, int ia, int pos, int decimals, double value, const char* name);
// Sets up the width bar ia as twlsetbar does, at the position that shows
// wm.xwid, which it keeps in amp[ia].
void twlwidbar(HWND dialog, int ia, int* amp, const char* name);
// Writes wm.xwid as the text of the width bar ia, as its set-up does.
void twlwidtext(HWND dialog, int ia);

// Applies the horizontal-scroll notification (wparam, lparam: the bar's window)
// to amp[ia], where ia = the bar's id - 70 is one of the view's namp bars, and
// moves the bar there, redrawn. When kprlv > 0 the view's own trace lines are
// written with ia and the position, each line beginning with the routine name
// given: "<scroll_name> after scroll ia,amp[ia]= %d %d\n" with the old one for
// every notification, "<setscroll_name> after setscroll ia,amp[ia]= %d %d\n"
// with the new one once the bar has moved. Returns ia, or -1 for
// end-of-scrolling and every other code that moves nothing, and for a bar
// that is not the view's (the view then answers FALSE).
int twlscroll(WPARAM wparam, LPARAM lparam, int* amp, int namp, const char* scroll_name,
              const char* setscroll_name);
