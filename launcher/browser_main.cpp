// The browser build's main: the program on the browser display, with the
// readings (the page's Readings panel can be hidden). The page
// (web/program_transport.js) has put twl.run into the working directory and
// the fonts into their folder before this runs.
#include "launcher/run_program.h"
#include "shell/platform/display/browser/browser_display.h"

int main() {
  return launcher::run_program(*platform::browser::make_browser_display(), true);
}
