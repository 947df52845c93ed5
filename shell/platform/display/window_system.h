// What the window system offers beyond the classic operations: the windows a
// display acts on, the end of input, and a fresh start for tests.
#pragma once

#include <functional>

#include "shell/platform/winapi.h"

namespace platform {

// The main window: the first top-level window created that still exists (0: none).
HWND main_window();
// The innermost running modal dialog (0: none).
HWND active_dialog();

// What GetMessageA does when the queue is empty and the display has no more
// input (or there is no display). By default: tell the display that the
// program ends with status 0, then std::exit(0), which flushes and closes the
// C streams (the trace log among them). When a replacement returns,
// GetMessageA returns 0 as if the program had posted a quit with 0; an empty
// function restores the default.
void set_end_of_input_action(std::function<void()> action);

// Forgets every window (with its client surface), class, menu, queued
// message, running dialog and message box, and the end-of-input action;
// handles start again at 1 and window_state_version() at 0.
void reset_window_system();

}  // namespace platform
