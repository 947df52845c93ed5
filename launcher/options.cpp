/*
 * Turns the command line into an Options in one left-to-right pass, taking an option's value from
 * the argument after it, so a repeated option keeps its last value. Parsing stops at the first
 * argument it cannot use, with a message in error and the fields set so far left as they are.
 * Whether web and headless options were mixed is judged after the pass, so their order does not
 * matter.
 */
#include "launcher/options.h"

#include <charconv>
#include <string_view>

namespace launcher {

const char* usage() {
  return "usage: tunwel [--port N] [--listen ADDR] [--open] [--headless [SCRIPT]] [--replay FILE]\n"
         "              [--dir DIR] [--no-readings] [--stall-limit SECONDS] [--help]\n"
         "  Without --headless or --replay the program runs in a web page: tunwel prints its\n"
         "  address.\n"
         "  --port N           serve the page on port N (default 8765; 0 picks a free one)\n"
         "  --listen ADDR      serve on the address ADDR instead of 127.0.0.1: anyone who can\n"
         "                     reach it and has the printed address with its token can drive\n"
         "                     the program\n"
         "  --open             also open the page in the system's browser\n"
         "  --headless SCRIPT  run the script of user actions SCRIPT, with no network\n"
         "  --replay FILE      replay the page's recording FILE with no network (before the\n"
         "                     SCRIPT of --headless, if one is given)\n"
         "  --dir DIR          change to DIR first; twl.run is read and vek.out written there\n"
         "  --no-readings      run without the readings (the page's Readings panel stays empty)\n"
         "  --stall-limit SECONDS\n"
         "                     for tests: close a page that reads nothing for SECONDS\n"
         "                     (default 30)\n"
         "  --help             show this text\n";
}

bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
  // Set by the web options as they are met, since a field equal to its default, as after --port
  // 8765, would not show that the option was given.
  bool web_option = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Options that take a value read it from the next argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Moving i here keeps the loop from reading the value as an option; the text is taken as it
      // stands, so --dir --open sets dir to --open.
      into = argv[++i];
      return true;
    };
    // The pass goes on after --help, so a later unknown option still makes the result false.
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--headless") {
      // "--headless --replay FILE": the recording is the whole script.
      if (i + 1 < argc && std::string_view(argv[i + 1]) == "--replay") continue;
      if (!value(options.headless_script)) return false;
    } else if (arg == "--replay") {
      if (!value(options.replay)) return false;
    } else if (arg == "--no-readings") {
      options.readings = false;
    } else if (arg == "--dir") {
      if (!value(options.dir)) return false;
    } else if (arg == "--listen") {
      if (!value(options.listen)) return false;
      web_option = true;
    } else if (arg == "--port") {
      std::string port;
      if (!value(port)) return false;
      auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), options.port);
      // from_chars stops at the first character that cannot belong to the number: for 80x it
      // yields 80 with end before the x, so the comparison with the string's end refuses it. An
      // empty or too large number sets ec.
      if (ec != std::errc() || end != port.data() + port.size() || options.port < 0 ||
          options.port > 65535) {
        error = "--port needs a number from 0 to 65535, not " + port;
        return false;
      }
      web_option = true;
    } else if (arg == "--stall-limit") {
      std::string seconds;
      if (!value(seconds)) return false;
      auto [end, ec] =
          std::from_chars(seconds.data(), seconds.data() + seconds.size(), options.stall_limit);
      // 0 is refused here because in Options it stands for the display's own limit.
      if (ec != std::errc() || end != seconds.data() + seconds.size() || options.stall_limit < 1 ||
          options.stall_limit > 86400) {
        error = "--stall-limit needs a number of seconds from 1 to 86400, not " + seconds;
        return false;
      }
      web_option = true;
    } else if (arg == "--open") {
      options.open = true;
      web_option = true;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  if (web_option && (!options.headless_script.empty() || !options.replay.empty())) {
    error =
        "--port, --listen, --open and --stall-limit are for the web display, not for --headless or "
        "--replay";
    return false;
  }
  return true;
}

}  // namespace launcher
