// The template a dialog was built from, for the readings.
#include "shell/platform/readings.h"
#include "shell/platform/window/window_table.h"

using namespace platform;

const char* GetDialogTemplateName(HWND window) {
  const Window* w = find_window(window);
  return w && w->dialog ? w->dialog->template_name.c_str() : "";
}
