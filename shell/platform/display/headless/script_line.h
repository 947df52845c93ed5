// One line of a headless script, read into what it asks: the actions a page
// could send (core/user_actions.h names them and their fields; a line gives
// the fields in order, "scroll 70 thumbtrack 5"; or a page's recording's,
// "replay FILE"), or a file to write.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct ScriptLine {
  enum class Kind { none, actions, snapshot, state, readings };
  Kind kind = Kind::none;  // none: a blank or comment line
  // The page's messages the line stands for: one, or for `drag` the track,
  // the final position and the end, and for `panel` the readings command.
  std::vector<nlohmann::json> actions;
  std::string path;  // snapshot, state, readings and replay: the file
  // replay: the actions are a recording's, whose refused ones are passed over.
  bool refusals_passed = false;
};

// Reads one line ("#" starts a comment). false with `error` set when the
// line cannot be parsed.
bool parse_script_line(const std::string& line, ScriptLine& read, std::string& error);

}  // namespace platform
