// The executable tunwel: parses the launcher's options, picks a display,
// changes to the working directory, installs the readings and runs the
// program. vekmn's result is the process's exit status.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/platform/display/display.h"
#include "shell/platform/display/headless/headless_display.h"
#ifdef TUNWEL_WEB_DISPLAY
#include "shell/platform/display/web/web_display.h"
#endif
#include "launcher/options.h"
#include "launcher/run_program.h"

namespace {

// The headless display runs its script without waiting, so it cannot end as
// the web display does on these signals; it ends at once with the status a
// shell reports for them. The trace log is unbuffered: it is complete.
void end_on_stop_signals() {
  for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, [](int signal) { _exit(128 + signal); });
}

}  // namespace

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
  // The script and the recording are named from where tunwel was started,
  // not from DIR.
  std::string script, recording;
  if (!options.headless_script.empty())
    script = std::filesystem::absolute(options.headless_script).string();
  if (!options.replay.empty()) recording = std::filesystem::absolute(options.replay).string();
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "tunwel: cannot change to %s: %s\n", options.dir.c_str(),
                 std::strerror(errno));
    return 2;
  }

  std::unique_ptr<platform::Display> display;
  if (!script.empty() || !recording.empty()) {
    end_on_stop_signals();
    display = platform::make_headless_display(script, recording);
  } else {
#ifdef TUNWEL_WEB_DISPLAY
    platform::web::WebOptions web;
    web.address = options.listen;
    web.port = static_cast<unsigned short>(options.port);
    web.open_browser = options.open;
    if (options.stall_limit > 0) web.stall_limit = std::chrono::seconds(options.stall_limit);
    display = platform::web::WebDisplay::start(web);
    if (!display) return 2;
#else
    std::fprintf(stderr, "tunwel: built without the web display: use --headless SCRIPT\n");
    return 2;
#endif
  }
  return launcher::run_program(*display, options.readings);
}
