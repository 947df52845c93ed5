// A window's text: the title of a window or dialog, the text of a control.
#include <algorithm>
#include <cstring>

#include "shell/platform/window/window_table.h"

using namespace platform;

// Copies as much of the text as fits into size - 1 characters and a
// terminating zero; returns the characters copied (0 for an unknown window).
int GetWindowTextA(HWND window, char* text, int size) {
  if (!text || size <= 0) return 0;
  const Window* w = find_window(window);
  const std::size_t n = w ? std::min(w->title.size(), static_cast<std::size_t>(size - 1)) : 0;
  if (w) std::memcpy(text, w->title.data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}
