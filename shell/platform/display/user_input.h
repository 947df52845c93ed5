// User actions, checked against the window system before they become
// messages. Every call changes nothing unless it returns InputError::none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// backtab: Shift+Tab. The arrows move within a group of controls.
enum class Key { enter, escape, tab, backtab, left, right, up, down };
// The key by its name in scripts and actions ("enter", "backtab", "left", ...).
std::optional<Key> key_named(std::string_view name);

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
