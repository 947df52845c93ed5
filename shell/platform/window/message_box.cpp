// Message boxes: the display shows them and returns once they are dismissed.
#include <cstdio>

#include "shell/platform/display/display.h"
#include "shell/platform/window/window_table.h"

using namespace platform;

// Every box has one OK button, so the answer is always IDOK. The owner may be
// 0, also before any window exists. With no display the box goes to standard
// error as "caption: text".
int MessageBoxA(HWND, const char* text, const char* caption, UINT) {
  std::string c = caption ? caption : "Error";
  std::string t = text ? text : "";
  WindowSystem& ws = window_system();
  ws.message_box.emplace(c, t);
  note_state_change();
  if (Display* d = current_display())
    d->show_message_box(c, t);
  else
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  ws.message_box.reset();
  note_state_change();
  return IDOK;
}
