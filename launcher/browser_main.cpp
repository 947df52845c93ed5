// The browser build's main: the program on the browser display, with the
// readings (the page's Readings panel can be hidden). The page
// (web/program_transport.js) has put twl.run into the working directory and
// the fonts into their folder before this runs; once the program has
// finished, the page keeps its log and releases the module.
#include "launcher/run_program.h"
#include "shell/platform/display/browser/browser_display.h"
#include "shell/platform/display/browser/page_bridge.h"

int main() {
  const int status = launcher::run_program(*platform::browser::make_browser_display(), true);
  platform::browser::tell_page_finished();
  return status;
}
