// The controls of a dialog, reached by id.
#include "shell/platform/window/window_table.h"

using namespace platform;

// Null text is stored as an empty title, so it clears the control instead of failing.
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
  Window* c = find_control(dialog, id);
  if (!c) return FALSE;
  c->title = text ? text : "";
  note_window_change(*c);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* c = find_control(dialog, id);
  return c ? c->handle : 0;
}

// Only GWL_ID is answered, and only for a control. Zero also stands for an unknown window, a plain
// window or another index, so a caller can't tell these from an id of 0.
LONG GetWindowLongA(HWND window, int index) {
  Window* w = find_window(window);
  if (!w || !w->control || index != GWL_ID) return 0;
  return w->control->id;
}

// Checks `check_id` and clears the other buttons whose ids lie in the range.
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  Window* d = find_window(dialog);
  if (!d || !d->dialog) return FALSE;
  for (HWND h : d->dialog->controls) {
    int id = find_window(h)->control->id;
    // Both ends count: with range 10 to 12 and check_id 11, 10 and 12 are cleared and 11 is
    // checked. A check_id outside the range leaves the whole range cleared.
    if (id >= first_id && id <= last_id)
      send_message(h, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  Window* c = find_control(dialog, id);
  if (!c) return FALSE;
  send_message(c->handle, BM_SETCHECK, check, 0);
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* c = find_control(dialog, id);
  return c ? send_message(c->handle, message, wparam, lparam) : 0;
}
