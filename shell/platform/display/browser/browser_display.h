// The browser display: the program, compiled to WebAssembly, runs inside the
// page. Waiting for input publishes what changed and yields to the browser
// until the page delivers an action, so the program's own message loop and
// the nested loops of its modal dialogs stay as they are.
#pragma once

#include <memory>

#include "shell/platform/display/display.h"

namespace platform::browser {

std::unique_ptr<Display> make_browser_display();

}  // namespace platform::browser
