#include "launcher/run_program.h"

#include "readings/readings.h"
#include "resources/program_resources.h"
#include "shell/platform/resource/resources.h"
#include "shell/shell.h"

namespace launcher {

int run_program(platform::Display& display, bool readings) {
  register_program_resources();
  platform::set_display(&display);
  if (readings) readings_install();
  char command_line[] = "";
  const int status = vekmn(platform::program_instance(), 0, command_line, SW_SHOWNORMAL);
  display.program_ended(status);
  platform::set_display(nullptr);
  return status;
}

}  // namespace launcher
