// The window system's own state: classes, windows, menus, the message queue
// and the running modal dialogs. Internal to the platform.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/resource/resource_format.h"
#include "shell/platform/winapi.h"

namespace platform {

// The lParam of a key that the window system posts with Shift held (Shift+Tab).
constexpr LPARAM kShiftHeld = 1;

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
};

struct ControlData {
  ControlKind kind = ControlKind::ltext;
  int id = -1;
  bool group = false;  // starts a group
  bool checked = false;
  int min = 0, max = 100, pos = 0;  // scroll bars
};

struct DialogData {
  std::string template_name;
  DialogTemplate frame;  // the template; its controls live as windows
  DLGPROC proc = nullptr;
  std::vector<HWND> controls;  // in template order
  HWND focus = 0;
  bool ended = false;
  INT_PTR result = 0;
};

struct Window {
  HWND handle = 0;
  std::string class_name;
  std::string title;  // a control's text
  DWORD style = 0;
  bool visible = false;
  bool enabled = true;
  bool needs_paint = false;
  bool destroying = false;
  // Pixels. Top-level windows: on the screen; dialogs: relative to the
  // owner's client area; controls: relative to the dialog's client area.
  int x = 0, y = 0, w = 0, h = 0;
  HWND owner = 0;  // a dialog's owner, a control's dialog
  WNDPROC proc = nullptr;
  HMENU menu = 0;
  std::optional<DialogData> dialog;
  std::optional<ControlData> control;
  unsigned long stamp = 0;  // see note_window_change()
};

// Menus do not change once loaded; the stamp tells a menu loaded after a
// reset of the window system from an earlier one of the same handle.
struct LoadedMenu {
  MenuTemplate menu;
  unsigned long stamp = 0;
};

struct Hook {
  HHOOK handle = 0;
  int id = 0;
  HOOKPROC proc = nullptr;
};

struct WindowSystem {
  std::map<std::string, WindowClass> classes;  // by lower-case name
  ATOM next_atom = 1;
  std::map<HWND, std::unique_ptr<Window>> windows;  // in creation order
  HWND next_window = 1;
  std::map<HMENU, LoadedMenu> menus;
  HMENU next_menu = 1;
  std::deque<MSG> queue;
  bool quit_posted = false;
  int quit_code = 0;
  std::vector<HWND> dialogs;  // running modal dialogs, innermost last
  std::optional<std::pair<std::string, std::string>> message_box;  // caption, text
  std::vector<Hook> hooks;                                         // in the order installed
  HHOOK next_hook = 1;
};

WindowSystem& window_system();
const WindowClass* find_class(const char* name);  // null when not registered
Window* find_window(HWND handle);                 // null when there is no such window
Window& add_window(Window w);                     // hands out the next handle
// The control of a dialog with this id (the first in template order), or null.
Window* find_control(HWND dialog, int id);
// Calls the window's procedure at once, then the WH_CALLWNDPROCRET hooks
// with its result; 0 for an unknown window.
LRESULT send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Calls the WH_CALLWNDPROCRET hooks, the one installed last first.
void call_wndproc_ret_hooks(const CWPRETSTRUCT& handled);
// Every change of what window_state() reports calls this; state_changes()
// counts the calls.
void note_state_change();
unsigned long state_changes();
// Stamps from a count that never starts again, not even at a reset, so that
// what was built for a window or menu of an older stamp is known to be stale.
unsigned long next_stamp();
// Gives the window a new stamp and notes the state change: called at every
// change of what window_state() reports of it, for a dialog also of its
// list of controls and its focus. A new window has a stamp of its own.
void note_window_change(Window& w);
// What GetMessageA does when no more input can come (empty: the default).
std::function<void()>& end_of_input_action();
// The window system, the end-of-input action and the count of changes as
// at the start of the process.
void clear_window_table();

// The built-in procedures of dialogs and controls.
LRESULT dialog_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Numbered resources (names below 65536 given as pointers) do not exist here.
inline bool is_resource_name(const char* name) {
  return reinterpret_cast<std::uintptr_t>(name) >= 65536;
}

// True when the menu has a command with this id, in a pop-up or not.
bool menu_has_command(HMENU menu, int id);

inline bool is_button(ControlKind k) {
  return k == ControlKind::pushbutton || k == ControlKind::defpushbutton ||
         k == ControlKind::autoradiobutton || k == ControlKind::autocheckbox;
}

}  // namespace platform
