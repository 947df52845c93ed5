/*
 * Turns the launcher's arguments into Options, going left to right and stopping at the first one
 * it cannot use. Options read before that point stay set, and a repeated option keeps its last
 * value.
 */
#include "shell/platform/launcher/options.h"

#include <string_view>

namespace launcher {

const char* usage() {
  return "usage: tunwel [--headless SCRIPT] [--dir DIR] [--help]\n"
         "  --headless SCRIPT  run the script of user actions SCRIPT, with no network\n"
         "  --dir DIR          change to DIR first; twl.run is read and vek.out written there\n"
         "  --help             show this text\n";
}

bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Options that take a value read it from the next argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Advancing i keeps the loop from reading the value as an option. The value is taken
      // whatever it looks like: "--dir --help" sets dir to "--help".
      into = argv[++i];
      return true;
    };
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--headless") {
      if (!value(options.headless_script)) return false;
    } else if (arg == "--dir") {
      if (!value(options.dir)) return false;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace launcher
