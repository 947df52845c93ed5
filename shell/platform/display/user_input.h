// User actions, checked against the window system before they become
// messages. Every call changes nothing unless it returns InputError::none.
#pragma once

#include <string>

#include "shell/platform/winapi.h"

namespace platform {

enum class InputError {
  none,
  no_window,        // no window can take the action
  window_disabled,  // the target window is disabled (a modal dialog runs)
  no_such_control,  // no such control in the active dialog
  control_disabled,
  not_a_button,
  not_a_scroll_bar,
  bad_scroll_code,
  position_out_of_range,
  not_in_menu,   // the command is not an item of the main window's menu
  no_close_box,  // the window has no close box (no system menu)
  no_readings,   // nothing in the program takes readings commands
  not_a_readings_command,
};

const char* describe(InputError e);

// A key pressed in the active window: its virtual key, with Shift held or
// not. The keys a display may send, by name, are display/core's
// (core/user_actions.h); the window system's own tests name some here.
struct Key {
  int virtual_key = VK_RETURN;
  bool shift = false;
  friend bool operator==(const Key&, const Key&) = default;
  static const Key enter, escape, tab, backtab, left, right, up, down;
};
inline constexpr Key Key::enter{VK_RETURN}, Key::escape{VK_ESCAPE}, Key::tab{VK_TAB},
    Key::backtab{VK_TAB, true}, Key::left{VK_LEFT}, Key::right{VK_RIGHT}, Key::up{VK_UP},
    Key::down{VK_DOWN};

InputError input_menu(int command_id);
InputError input_click(int control_id);
InputError input_scroll(int control_id, int code, int position);
InputError input_key(Key key);
// The active window is the innermost running modal dialog, or the main
// window when none runs. Keys go to the active window; a click or a scroll
// names a control of the active dialog.
InputError input_close();             // the close box of the active window
InputError input_close(HWND window);  // the close box of a given window
// A command of the readings (see readings_feed.h), taken at once by the
// program's readings procedure; no message is queued.
InputError input_readings(const std::string& command);

}  // namespace platform
