// User actions become messages only after they are checked against the
// window system; a refused action changes nothing.
#include "shell/platform/display/user_input.h"

#include "shell/platform/display/window_system.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

// Without a dialog this is whatever main_window() gives, so callers look the handle up and test
// for null before using it.
HWND active_window() {
  HWND d = active_dialog();
  return d ? d : main_window();
}

// The control of the active dialog that a click or a scroll names.
InputError find_target_control(int id, Window*& control) {
  HWND dialog = active_dialog();
  if (dialog == 0) return InputError::no_window;
  // The window is judged before the control, so a disabled dialog gives window_disabled even for
  // an id it does not have. `control` is meant for use only when the result is none.
  if (!find_window(dialog)->enabled) return InputError::window_disabled;
  control = find_control(dialog, id);
  if (!control) return InputError::no_such_control;
  if (!control->enabled) return InputError::control_disabled;
  return InputError::none;
}

// The two kinds of window keep the style in different places: a dialog by name in its frame, the
// others as a bit.
bool has_close_box(const Window& w) {
  if (w.dialog) return w.dialog->frame.has_style("sysmenu");
  return (w.style & WS_SYSMENU) != 0;
}

}  // namespace

// The texts are literals, so the caller frees nothing. A new InputError needs its case here, or it
// reads as unknown.
const char* describe(InputError e) {
  switch (e) {
    case InputError::none:
      return "accepted";
    case InputError::no_window:
      return "no window can take the action";
    case InputError::window_disabled:
      return "the window is disabled while a modal dialog runs";
    case InputError::no_such_control:
      return "no such control in the active dialog";
    case InputError::control_disabled:
      return "the control is disabled";
    case InputError::not_a_button:
      return "the control is not a button";
    case InputError::not_a_scroll_bar:
      return "the control is not a scroll bar";
    case InputError::bad_scroll_code:
      return "no such scroll notification code (0 to 8)";
    case InputError::position_out_of_range:
      return "the position is outside the scroll bar's range";
    case InputError::not_in_menu:
      return "the command is not an item of the main window's menu";
    case InputError::no_close_box:
      return "the window has no close box";
    case InputError::no_readings:
      return "nothing takes readings commands";
    case InputError::not_a_readings_command:
      return "the readings take no such command";
  }
  return "unknown input error";
}

// The menu belongs to the main window even while a dialog is active, so a dialog that disables
// that window also shuts out its menu.
InputError input_menu(int command_id) {
  Window* w = find_window(main_window());
  if (!w) return InputError::no_window;
  if (!w->enabled) return InputError::window_disabled;
  if (!menu_has_command(w->menu, command_id)) return InputError::not_in_menu;
  // A high word of 0 is how WM_COMMAND tells a menu item from a control's notification.
  PostMessageA(w->handle, WM_COMMAND, MAKEWPARAM(command_id, 0), 0);
  return InputError::none;
}

InputError input_click(int control_id) {
  Window* c = nullptr;
  if (InputError e = find_target_control(control_id, c); e != InputError::none) return e;
  if (!is_button(c->control->kind)) return InputError::not_a_button;
  // Posted to the button itself, not to its dialog. The click takes effect when the message is
  // handled, so accepted means queued, not done.
  PostMessageA(c->handle, BM_CLICK, 0, 0);
  return InputError::none;
}

// The high word of the notification carries the position for the two thumb
// codes and is 0 for the others; `position` is only read for those two.
InputError input_scroll(int control_id, int code, int position) {
  Window* c = nullptr;
  if (InputError e = find_target_control(control_id, c); e != InputError::none) return e;
  const ControlData& bar = *c->control;
  if (bar.kind != ControlKind::hscrollbar) return InputError::not_a_scroll_bar;
  // Relies on the scroll codes being one unbroken run from SB_LINELEFT to SB_ENDSCROLL.
  if (code < SB_LINELEFT || code > SB_ENDSCROLL) return InputError::bad_scroll_code;
  const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
  if (thumb && (position < bar.min || position > bar.max)) return InputError::position_out_of_range;
  // Pressing a bar gives it the focus, as clicking a button does, so its
  // keys work from then on.
  Window& dialog = *find_window(c->owner);
  // The focus moves at once, ahead of the queued message, so this must stay below the checks: a
  // refused scroll may not move it. A bar that already has the focus notes no change.
  if (dialog.dialog->focus != c->handle) {
    dialog.dialog->focus = c->handle;
    note_window_change(dialog);
  }
  // The owner gets the message, with the bar's handle to tell which bar moved. SB_THUMBPOSITION
  // (4) at position 30 packs to 0x1e0004.
  PostMessageA(c->owner, WM_HSCROLL, MAKEWPARAM(code, thumb ? position : 0), c->handle);
  return InputError::none;
}

InputError input_key(Key key) {
  Window* w = find_window(active_window());
  if (!w) return InputError::no_window;
  if (!w->enabled) return InputError::window_disabled;
  // Shift travels beside the virtual key because tab and backtab are both VK_TAB and differ in
  // nothing else.
  PostMessageA(w->handle, WM_KEYDOWN, key.virtual_key, key.shift ? kShiftHeld : 0);
  return InputError::none;
}

InputError input_close() {
  return input_close(active_window());
}

InputError input_close(HWND window) {
  Window* w = find_window(window);
  // Controls are found by handle just as windows are, so a control's handle has to be turned away
  // here.
  if (!w || w->control) return InputError::no_window;
  if (!w->enabled) return InputError::window_disabled;
  if (!has_close_box(*w)) return InputError::no_close_box;
  PostMessageA(window, WM_CLOSE, 0, 0);
  return InputError::none;
}

}  // namespace platform
