#include "launcher/run_program.h"

#include <cstdlib>

#include "readings/readings.h"
#include "resources/program_resources.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/resource/resources.h"
#include "shell/shell.h"
#include "shell/tracelog.h"

namespace launcher {

namespace {

// The program ends with `status`: the display hears of it, and the status
// becomes 1 when the log failed.
int end_program(platform::Display& display, int status) {
  if (fpout_failed()) status = 1;
  display.program_ended(status);
  platform::set_display(nullptr);
  return status;
}

}  // namespace

int run_program(platform::Display& display, bool readings) {
  register_program_resources();
  platform::set_display(&display);
  if (readings) readings_install();
  // When no more input can come, wherever the program waits, it ends at once
  // as with status 0.
  platform::set_end_of_input_action([&display] { std::exit(end_program(display, 0)); });
  char command_line[] = "";
  return end_program(display, vekmn(platform::program_instance(), 0, command_line, SW_SHOWNORMAL));
}

}  // namespace launcher
