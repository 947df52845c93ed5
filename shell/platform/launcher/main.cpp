// The executable tunwel: parses the launcher's options, picks a display,
// changes to the working directory and runs the program. vekmn's result is
// the process's exit status.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "resources/program_resources.h"
#include "shell/platform/display.h"
#include "shell/platform/display/headless/headless_display.h"
#include "shell/platform/launcher/options.h"
#include "shell/platform/resources.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  launcher::Options options;
  std::string error;
  if (!launcher::parse_options(argc, argv, options, error)) {
    std::fprintf(stderr, "tunwel: %s\n%s", error.c_str(), launcher::usage());
    return 2;
  }
  if (options.help) {
    std::fputs(launcher::usage(), stdout);
    return 0;
  }
  if (options.headless_script.empty()) {
    std::fprintf(stderr, "tunwel: only the headless display is available: use --headless SCRIPT\n");
    return 2;
  }
  // The script is named from where tunwel was started, not from DIR.
  std::string script = std::filesystem::absolute(options.headless_script).string();
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "tunwel: cannot change to %s: %s\n", options.dir.c_str(),
                 std::strerror(errno));
    return 2;
  }

  register_program_resources();
  auto display = platform::make_headless_display(script);
  platform::set_display(display.get());
  char command_line[] = "";
  int status = vekmn(platform::program_instance(), 0, command_line, SW_SHOWNORMAL);
  display->program_ended(status);
  platform::set_display(nullptr);
  return status;
}
