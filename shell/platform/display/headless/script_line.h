// One line of a headless script, read into the action it names.
#pragma once

#include <string>

#include "shell/platform/display/user_input.h"

namespace platform {

struct ScriptAction {
  enum class Kind { none, menu, click, scroll, drag, key, close, snapshot, state, readings, panel };
  Kind kind = Kind::none;  // none: a blank or comment line
  int id = 0;              // menu command or control
  int code = 0;            // scroll notification
  int pos = 0;             // scroll and drag position
  Key key = Key::enter;
  std::string path;  // snapshot, state and readings: the file; panel: the command
};

// Reads one line ("#" starts a comment). false with `error` set when the
// line cannot be parsed.
bool parse_script_line(const std::string& line, ScriptAction& action, std::string& error);

}  // namespace platform
