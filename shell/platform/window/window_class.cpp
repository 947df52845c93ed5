// Window classes by name, and the icon and cursor handles they name.
#include <algorithm>
#include <cctype>

#include "shell/platform/window/window_table.h"

namespace platform {

namespace {
// Class names compare without regard to case.
std::string class_key(const char* name) {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}
}  // namespace

const WindowClass* find_class(const char* name) {
  if (!name) return nullptr;
  auto& classes = window_system().classes;
  auto it = classes.find(class_key(name));
  return it == classes.end() ? nullptr : &it->second;
}

}  // namespace platform

using namespace platform;

// Only the platform's standard icon and cursor exist; their handles are fixed.
HICON LoadIconA(HINSTANCE, const char* name) {
  return name == IDI_APPLICATION ? 1 : 0;
}
HCURSOR LoadCursorA(HINSTANCE, const char* name) {
  return name == IDC_ARROW ? 1 : 0;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  WindowSystem& ws = window_system();
  std::string key = class_key(wc->lpszClassName);
  if (ws.classes.count(key)) return 0;
  ws.classes[key] = WindowClass{wc->lpszClassName, wc->style, wc->lpfnWndProc};
  return ws.next_atom++;
}
