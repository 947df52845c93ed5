// User actions, checked against the window system before they become
// messages. Every call changes nothing unless it returns InputError::none.
#pragma once

namespace platform {

enum class InputError {
  none,
  no_window,           // no window can take the action
  window_disabled,     // the target window is disabled (a modal dialog runs)
  no_such_control,     // no such control in the active dialog
  control_disabled,
  not_a_button,
  not_a_scroll_bar,
  bad_scroll_code,
  position_out_of_range,
  not_in_menu,         // the command is not an item of the main window's menu
};

const char* describe(InputError e);

enum class Key { enter, escape, tab };

InputError input_menu(int command_id);
InputError input_click(int control_id);
InputError input_scroll(int control_id, int code, int position);
InputError input_key(Key key);
InputError input_close();  // the close box of the active window

}  // namespace platform
