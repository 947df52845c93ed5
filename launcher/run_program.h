// Runs the program on a display: registers its resources, makes the display
// the active one, installs the readings if asked, calls vekmn and tells the
// display how the program ended. Every main (the native tunwel's and the
// browser build's) ends here.
#pragma once

#include "shell/platform/display/display.h"

namespace launcher {

// The process's exit status: vekmn's result, or 1 when the trace log could
// not be created or a write to it failed (told on standard error as it
// happened), since then the run left no whole record.
int run_program(platform::Display& display, bool readings);

}  // namespace launcher
