// Scroll bar controls: the bar's thumb moves only when the program sets it.
#include <algorithm>

#include "shell/platform/window/window_table.h"

using namespace platform;

namespace {
ControlData* bar_of(HWND bar, int which) {
  Window* w = find_window(bar);
  if (which != SB_CTL || !w || !w->control || w->control->kind != ControlKind::hscrollbar)
    return nullptr;
  return &*w->control;
}
}  // namespace

// Only scroll bar controls (SB_CTL) have a range and a position; a new range
// pulls the position into it.
BOOL SetScrollRange(HWND bar, int which, int min_pos, int max_pos, BOOL) {
  ControlData* c = bar_of(bar, which);
  if (!c || min_pos > max_pos) return FALSE;
  c->min = min_pos;
  c->max = max_pos;
  c->pos = std::clamp(c->pos, min_pos, max_pos);
  note_state_change();
  return TRUE;
}

// Returns the previous position; the new one is held within the range.
int SetScrollPos(HWND bar, int which, int pos, BOOL) {
  ControlData* c = bar_of(bar, which);
  if (!c) return 0;
  int previous = c->pos;
  c->pos = std::clamp(pos, c->min, c->max);
  note_state_change();
  return previous;
}

int GetScrollPos(HWND bar, int which) {
  const ControlData* c = bar_of(bar, which);
  return c ? c->pos : 0;
}
