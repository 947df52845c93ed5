// The launcher's command line. vekmn reads no command line: every option of
// the program is parsed here, in one place.
#pragma once

#include <string>

namespace launcher {

struct Options {
  std::string headless_script;  // --headless SCRIPT: run a script of user actions
  std::string dir;              // --dir DIR: the working directory (twl.run, vek.out)
  bool help = false;            // --help
};

// false, with a message in error, when the command line cannot be used.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);
const char* usage();

}  // namespace launcher
