// The browser display: the program, compiled to WebAssembly, runs inside the
// page. The display core (core/display_core.h) keeps the display's rules; the
// page around the program is its one page, with messages handed to
// JavaScript and tiles as raw RGBA. Waiting for input yields to the browser
// until the page delivers an action, so the program's own message loop and
// the nested loops of its modal dialogs stay as they are.
#pragma once

#include <memory>

#include "shell/platform/display/display.h"

namespace platform::browser {

std::unique_ptr<Display> make_browser_display();

}  // namespace platform::browser
