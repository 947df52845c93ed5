// The launcher's command line. vekmn reads no command line: every option of
// the program is parsed here, in one place.
#pragma once

#include <string>

namespace launcher {

struct Options {
  std::string headless_script;  // --headless SCRIPT: run a script of user actions
  std::string replay;           // --replay FILE: first replay a page's recording, headless
  std::string dir;              // --dir DIR: the working directory (twl.run, vek.out)
  bool readings = true;         // off with --no-readings: the readings are not installed
  bool help = false;            // --help
  // The web display, started when there is neither --headless nor --replay.
  std::string listen = "127.0.0.1";  // --listen ADDR: the address to serve the page on
  int port = 8765;                   // --port N: 0 picks a free port
  bool open = false;                 // --open: also open the page in the system's browser
  int stall_limit = 0;  // --stall-limit SECONDS, for tests: a page's; 0: the display's own
};

// false, with a message in error, when the command line cannot be used.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);
const char* usage();

}  // namespace launcher
