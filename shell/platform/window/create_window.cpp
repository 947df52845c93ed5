// Creating, destroying, showing and painting windows.
#include <algorithm>
#include <vector>

#include "shell/platform/gdi/surface.h"
#include "shell/platform/window/window_table.h"

using namespace platform;

HWND CreateWindowExA(DWORD, const char* class_name, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU, HINSTANCE, void*) {
  const WindowClass* wc = find_class(class_name);
  if (!wc) return 0;
  if (parent != 0 && !find_window(parent)) return 0;
  Window w;
  w.class_name = wc->name;
  w.title = title ? title : "";
  w.style = style;
  w.visible = (style & WS_VISIBLE) != 0;
  w.needs_paint = w.visible;
  w.x = x;
  w.y = y;
  w.w = std::max(width, 0);
  w.h = std::max(height, 0);
  w.owner = parent;
  w.proc = wc->proc;
  HWND handle = add_window(std::move(w)).handle;
  // A top-level window draws on a persistent surface of its own size.
  if (parent == 0 && !(style & WS_POPUP)) create_client_surface(handle, width, height);
  // The procedure sees the handle before this call returns.
  if (send_message(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  return find_window(handle) ? handle : 0;
}

BOOL DestroyWindow(HWND window) {
  Window* w = find_window(window);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  send_message(window, WM_DESTROY, 0, 0);
  // Then what it owns: a dialog's controls, the dialogs it owns.
  std::vector<HWND> owned;
  for (const auto& [handle, other] : window_system().windows)
    if (other->owner == window) owned.push_back(handle);
  for (HWND h : owned) DestroyWindow(h);
  destroy_client_surface(window);
  // A control the program destroys leaves its dialog's list.
  if (Window* parent = find_window(w->owner); parent && parent->dialog) {
    note_window_change(*parent);
    auto& controls = parent->dialog->controls;
    controls.erase(std::remove(controls.begin(), controls.end(), window), controls.end());
    if (parent->dialog->focus == window) parent->dialog->focus = 0;
  }
  auto& dialogs = window_system().dialogs;
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), window), dialogs.end());
  window_system().windows.erase(window);
  note_state_change();
  return TRUE;
}

BOOL ShowWindow(HWND window, int show) {
  Window* w = find_window(window);
  if (!w) return FALSE;
  BOOL was_visible = w->visible ? TRUE : FALSE;
  w->visible = show != SW_HIDE;
  if (w->visible && !was_visible) w->needs_paint = true;
  note_window_change(*w);
  return was_visible;
}

// Paints at once what needs painting since the window was shown.
BOOL UpdateWindow(HWND window) {
  Window* w = find_window(window);
  if (!w) return FALSE;
  if (w->visible && w->needs_paint) {
    w->needs_paint = false;
    send_message(window, WM_PAINT, 0, 0);
  }
  return TRUE;
}
