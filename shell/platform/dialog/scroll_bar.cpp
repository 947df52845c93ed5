// Scroll bar controls: the bar's thumb moves only when the program sets it.
#include <algorithm>

#include "shell/platform/window/window_table.h"

using namespace platform;

namespace {
Window* bar_of(HWND bar, int which) {
  Window* w = find_window(bar);
  if (which != SB_CTL || !w || !w->control || w->control->kind != ControlKind::hscrollbar)
    return nullptr;
  return w;
}
}  // namespace

// Only scroll bar controls (SB_CTL) have a range and a position; a new range
// pulls the position into it.
BOOL SetScrollRange(HWND bar, int which, int min_pos, int max_pos, BOOL) {
  Window* w = bar_of(bar, which);
  if (!w || min_pos > max_pos) return FALSE;
  ControlData& c = *w->control;
  c.min = min_pos;
  c.max = max_pos;
  c.pos = std::clamp(c.pos, min_pos, max_pos);
  note_window_change(*w);
  return TRUE;
}

// Returns the previous position; the new one is held within the range.
int SetScrollPos(HWND bar, int which, int pos, BOOL) {
  Window* w = bar_of(bar, which);
  if (!w) return 0;
  ControlData& c = *w->control;
  int previous = c.pos;
  c.pos = std::clamp(pos, c.min, c.max);
  note_window_change(*w);
  return previous;
}

int GetScrollPos(HWND bar, int which) {
  const Window* w = bar_of(bar, which);
  return w ? w->control->pos : 0;
}
