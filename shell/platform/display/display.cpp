/*
 * Keeps the one process-wide pointer to the display, without owning it.
 */
#include "shell/platform/display/display.h"

namespace platform {

namespace {
Display* active = nullptr;
}

void set_display(Display* display) {
  active = display;
}
Display* current_display() {
  return active;
}

}  // namespace platform
