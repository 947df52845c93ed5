/*
 * Holds the single window-system state and finds windows in it by handle. A message runs the
 * window's procedure at once, inside the caller, and then the hooks. A changed window takes a new
 * stamp, while a separate counter records that something changed.
 */
#include "shell/platform/window/window_table.h"

namespace platform {

WindowSystem& window_system() {
  static WindowSystem ws;
  return ws;
}

Window* find_window(HWND handle) {
  auto& windows = window_system().windows;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : it->second.get();
}

Window& add_window(Window w) {
  WindowSystem& ws = window_system();
  w.handle = ws.next_window++;
  note_window_change(w);
  auto& slot = ws.windows[w.handle];
  slot = std::make_unique<Window>(std::move(w));
  return *slot;
}

Window* find_control(HWND dialog, int id) {
  Window* d = find_window(dialog);
  if (!d || !d->dialog) return nullptr;
  for (HWND c : d->dialog->controls) {
    Window* w = find_window(c);
    if (w && w->control->id == id) return w;
  }
  return nullptr;
}

LRESULT send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = find_window(window);
  if (!w || !w->proc) return 0;
  // The procedure may destroy its own window, so w must not be used after this call.
  const LRESULT result = w->proc(window, message, wparam, lparam);
  call_wndproc_ret_hooks(CWPRETSTRUCT{result, lparam, wparam, message, window});
  return result;
}

namespace {
unsigned long changes = 0;
unsigned long stamps = 0;
}  // namespace

void note_state_change() {
  ++changes;
}

unsigned long state_changes() {
  return changes;
}

unsigned long next_stamp() {
  return ++stamps;
}

void note_window_change(Window& w) {
  w.stamp = next_stamp();
  note_state_change();
}

std::function<void()>& end_of_input_action() {
  static std::function<void()> action;
  return action;
}

void clear_window_table() {
  window_system() = WindowSystem{};
  end_of_input_action() = nullptr;
  // The stamps run on: handles restart at 1, and a new window 1 must differ from the old one.
  changes = 0;
}

}  // namespace platform
