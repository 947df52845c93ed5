// Runs the program on a display: registers its resources, makes the display
// the active one, installs the readings if asked, calls vekmn and tells the display how the program ended.
// Every main (the native tunwel's and the browser build's) ends here.
#pragma once

#include "shell/platform/display/display.h"

namespace launcher {

// vekmn's result: the process's exit status.
int run_program(platform::Display& display, bool readings);

}  // namespace launcher
