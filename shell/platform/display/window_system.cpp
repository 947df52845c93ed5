// The window system as a display and the tests see it.
#include "shell/platform/display/window_system.h"

#include "shell/platform/gdi/surface.h"
#include "shell/platform/window/window_table.h"

namespace platform {

// The first entry in table order that is no dialog, no control and has no owner wins.
HWND main_window() {
  for (const auto& [handle, w] : window_system().windows)
    if (!w->dialog && !w->control && w->owner == 0) return handle;
  return 0;
}

HWND active_dialog() {
  const auto& dialogs = window_system().dialogs;
  return dialogs.empty() ? 0 : dialogs.back();
}

void reset_window_system() {
  // This runs before clear_window_table() because the loop takes the handles to destroy from that
  // very table.
  for (const auto& [handle, w] : window_system().windows) destroy_client_surface(handle);
  clear_window_table();
}

void set_end_of_input_action(std::function<void()> action) {
  end_of_input_action() = std::move(action);
}

}  // namespace platform
