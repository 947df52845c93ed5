// What the controls of a dialog do on their own: a click on a button checks
// an automatic radio button (clearing the others of its group) or toggles an
// automatic check box, then sends the command to the dialog.
#include "shell/platform/dialog/control_group.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

void check_radio_in_group(HWND dialog, HWND clicked) {
  const DialogData& d = *find_window(dialog)->dialog;
  const ControlGroup g = group_of(d, clicked);
  for (std::size_t i = g.first; i < g.end; ++i) {
    Window& w = *find_window(d.controls[i]);
    if (w.control->kind != ControlKind::autoradiobutton) continue;
    w.control->checked = d.controls[i] == clicked;
    note_window_change(w);
  }
}

bool has_check(ControlKind k) {
  return k == ControlKind::autoradiobutton || k == ControlKind::autocheckbox;
}

}  // namespace

LRESULT control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM) {
  Window* w = find_window(window);
  if (!w || !w->control) return 0;
  ControlData& c = *w->control;
  switch (message) {
    case BM_GETCHECK:
      return c.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      if (has_check(c.kind)) {
        c.checked = wparam == BST_CHECKED;
        note_window_change(*w);
      }
      return 0;
    case BM_CLICK: {
      if (!w->enabled || !is_button(c.kind)) return 0;
      HWND dialog = w->owner;
      Window& d = *find_window(dialog);
      d.dialog->focus = window;
      note_window_change(d);
      if (c.kind == ControlKind::autoradiobutton) check_radio_in_group(dialog, window);
      if (c.kind == ControlKind::autocheckbox) {
        c.checked = !c.checked;
        note_window_change(*w);
      }
      send_message(dialog, WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), window);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace platform
