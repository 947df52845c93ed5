// The headless display: the display core with a script file for its one
// page (headless_script.h; README's list of script lines), which answers
// message boxes OK at once, their caption and text on standard error.
#pragma once

#include <memory>
#include <string>

#include "shell/platform/display/display.h"

namespace platform {

// When the script ends, no more input comes and the program ends with status
// 0. A line that cannot be parsed or whose action is refused stops the
// process with status 2 after a message naming the line on standard error
// (its control characters written as \xNN); so does a script file that cannot
// be read (a folder), is longer than 64 MiB or has a line longer than 64 KiB,
// at once. Lines left when the program ends are told on standard error; the
// status stays the program's. With `recording_path` (a page's recording,
// recording_file.h) its actions are played first, as the script's verb
// "replay" plays them; a recording that cannot be read or is no recording of
// this version stops the process at once with status 2, saying what is wrong.
// Either path may be empty.
std::unique_ptr<Display> make_headless_display(const std::string& script_path,
                                               const std::string& recording_path = "");

}  // namespace platform
