/*
 * Turns the JSON fields of a user's action into a typed Action and feeds that to the window
 * system's input functions. action_from looks the verb up in a constant table and reads just the
 * fields that verb needs; take_action then dispatches on the resulting kind. The tables of verbs
 * and keys are also handed out as spans, so that other code can work from the same names. Nothing
 * here keeps state between calls.
 */
#include "shell/platform/display/core/user_actions.h"

#include <limits>

namespace platform::display {

namespace {

using nlohmann::json;

constexpr ActionName kActions[] = {
    {"menu", Action::Kind::menu, "menu ID"},
    {"click", Action::Kind::click, "click ID"},
    {"scroll", Action::Kind::scroll, "scroll ID CODE [POS]"},
    {"key", Action::Kind::key, "key KEY"},
    {"close", Action::Kind::close, "close"},
    {"ok", Action::Kind::ok, nullptr},
    {"readings", Action::Kind::readings, nullptr},
    {"recording", Action::Kind::recording, nullptr},
};

// backtab is Shift+Tab; the arrows move within a group of controls. A row
// a key, so that a new one is a line of its own.
// clang-format off
constexpr KeyName kKeys[] = {
    {"enter", Key::enter},
    {"escape", Key::escape},
    {"tab", Key::tab},
    {"backtab", Key::backtab},
    {"left", Key::left},
    {"right", Key::right},
    {"up", Key::up},
    {"down", Key::down},
};
// clang-format on

// An integer field that fits an int; nullopt when absent or of another type.
std::optional<int> int_field(const json& j, const char* name) {
  // A number written with a fraction, such as 5.0, is a float to the JSON library and gives
  // nullopt too.
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  // The library stores a parsed non-negative integer as unsigned. Testing that form by itself
  // keeps a value beyond the int64 range from turning negative in the signed read below:
  // 2147483647 passes, 2147483648 does not.
  if (it->is_number_unsigned()) {
    auto u = it->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

// The result points into `j`, so it holds only while the message lives unchanged; null when the
// field is absent or no string.
const std::string* string_field(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

std::span<const ActionName> action_names() {
  return kActions;
}

std::span<const KeyName> key_names() {
  return kKeys;
}

std::optional<Key> key_named(std::string_view name) {
  for (const KeyName& k : kKeys)
    if (name == k.name) return k.key;
  return std::nullopt;
}

std::string key_list(const char* separator) {
  std::string list;
  // The separator goes before each name but the first: with "|" the list begins enter|escape|tab.
  for (const KeyName& k : kKeys) list += (list.empty() ? "" : separator) + std::string(k.name);
  return list;
}

std::optional<Action> action_from(const json& message) {
  if (!message.is_object()) return std::nullopt;
  const std::string* verb = string_field(message, "do");
  if (!verb) return std::nullopt;
  const ActionName* name = nullptr;
  for (const ActionName& a : kActions)
    if (*verb == a.verb) name = &a;
  if (!name) return std::nullopt;
  Action a;
  a.kind = name->kind;
  switch (a.kind) {
    case Action::Kind::menu:
    case Action::Kind::click: {
      auto id = int_field(message, "id");
      if (!id) return std::nullopt;
      a.id = *id;
      break;
    }
    case Action::Kind::scroll: {
      auto id = int_field(message, "id");
      auto code = int_field(message, "code");
      // An absent pos counts as 0, but one that is present and no int spoils the whole action:
      // "pos":"5" gives nullopt, not a scroll to 0.
      auto pos = message.contains("pos") ? int_field(message, "pos") : std::optional<int>(0);
      if (!id || !code || !pos) return std::nullopt;
      a.id = *id;
      a.code = *code;
      a.pos = *pos;
      break;
    }
    case Action::Kind::key: {
      const std::string* key = string_field(message, "key");
      std::optional<Key> k = key ? key_named(*key) : std::nullopt;
      if (!k) return std::nullopt;
      a.key = *k;
      break;
    }
    case Action::Kind::close:
      // Without the field a.window stays empty, which take_action passes on as a close without a
      // window. A malformed field must not fall back to that, or it would close another window
      // than the one meant.
      if (message.contains("window")) {
        a.window = int_field(message, "window");
        if (!a.window) return std::nullopt;
      }
      break;
    case Action::Kind::readings: {
      const std::string* command = string_field(message, "command");
      if (!command) return std::nullopt;
      a.command = *command;
      break;
    }
    case Action::Kind::ok:
    case Action::Kind::recording:
      break;
  }
  return a;
}

InputError take_action(const Action& action) {
  switch (action.kind) {
    case Action::Kind::menu:
      return input_menu(action.id);
    case Action::Kind::click:
      return input_click(action.id);
    case Action::Kind::scroll:
      return input_scroll(action.id, action.code, action.pos);
    case Action::Kind::key:
      return input_key(action.key);
    case Action::Kind::close:
      return action.window ? input_close(*action.window) : input_close();
    case Action::Kind::readings:
      return input_readings(action.command);
    // Neither kind feeds any input; both leave the switch and return no_window.
    case Action::Kind::ok:
    case Action::Kind::recording:
      break;
  }
  return InputError::no_window;
}

}  // namespace platform::display
