// What a user can do, for every display: the one list of the actions, by the
// names a page's message ({"do":"scroll",...}, page_protocol.h) and a
// headless script's line ("scroll 70 thumbtrack 5") give them, and of the
// keys by name. A page's action and a script's are read from their fields
// and taken by the same code here; a new action or key is a row below.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/platform/display/user_input.h"

namespace platform::display {

struct Action {
  // recording: the page asks for the program's recording (action_recording.h).
  enum class Kind { menu, click, scroll, key, close, ok, readings, recording };
  Kind kind = Kind::ok;
  int id = 0;                 // the command or the control
  std::optional<int> window;  // close: the window whose close box it is (none: the active one)
  int code = 0;
  int pos = 0;
  Key key = Key::enter;
  std::string command;  // readings
};

struct ActionName {
  const char* verb;  // "do" of a page's message, and a script line's first word
  Action::Kind kind;
  // A script line's form, its fields after the verb in order: ID, CODE,
  // [POS] (given for the thumb codes only), KEY; null: pages only.
  const char* script;
};
std::span<const ActionName> action_names();

struct KeyName {
  const char* name;
  Key key;
};
std::span<const KeyName> key_names();
std::optional<Key> key_named(std::string_view name);
// The keys' names one after another, with `separator` between them.
std::string key_list(const char* separator);

// The action a page's message or a script line's fields name ("do" and the
// fields of page_protocol.h); nullopt when it names none.
std::optional<Action> action_from(const nlohmann::json& message);

// Feeds the action through the window system's checks; `ok` is the
// display's own business and is not passed here.
InputError take_action(const Action& action);

}  // namespace platform::display
