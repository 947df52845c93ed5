#include "shell/platform/display/core/page_protocol.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "shell/platform/display/window_state.h"

namespace platform::display {

namespace {

using nlohmann::json;

// An integer field that fits an int; nullopt when absent or of another type.
std::optional<int> int_field(const json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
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

}  // namespace

std::optional<Action> parse_action(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto what = j.find("do");
  if (what == j.end() || !what->is_string()) return std::nullopt;
  const std::string& verb = what->get_ref<const std::string&>();
  Action a;
  if (verb == "menu" || verb == "click") {
    auto id = int_field(j, "id");
    if (!id) return std::nullopt;
    a.kind = verb == "menu" ? Action::Kind::menu : Action::Kind::click;
    a.id = *id;
  } else if (verb == "scroll") {
    auto id = int_field(j, "id");
    auto code = int_field(j, "code");
    auto pos = j.contains("pos") ? int_field(j, "pos") : std::optional<int>(0);
    if (!id || !code || !pos) return std::nullopt;
    a.kind = Action::Kind::scroll;
    a.id = *id;
    a.code = *code;
    a.pos = *pos;
  } else if (verb == "key") {
    auto key = j.find("key");
    if (key == j.end() || !key->is_string()) return std::nullopt;
    std::optional<Key> k = key_named(key->get_ref<const std::string&>());
    if (!k) return std::nullopt;
    a.kind = Action::Kind::key;
    a.key = *k;
  } else if (verb == "close") {
    a.kind = Action::Kind::close;
    if (j.contains("window")) {
      auto window = int_field(j, "window");
      if (!window) return std::nullopt;
      a.window = *window;
    }
  } else if (verb == "ok") {
    a.kind = Action::Kind::ok;
  } else if (verb == "readings") {
    auto command = j.find("command");
    if (command == j.end() || !command->is_string()) return std::nullopt;
    a.kind = Action::Kind::readings;
    a.command = command->get<std::string>();
  } else {
    return std::nullopt;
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
    case Action::Kind::ok:
      break;
  }
  return InputError::no_window;
}

StatePart state_parts(const std::optional<MessageBoxShown>& box,
                      const std::optional<int>& ended_status,
                      const std::optional<int>& stopped_by) {
  json msgbox;
  if (box) {
    msgbox["caption"] = box->caption;
    msgbox["text"] = box->text;
  }
  std::vector<std::pair<std::string, StatePart>> members = {
      {"t", whole_part("state")},
      {"version", whole_part(window_state_version())},
      {"windows", window_state_parts()},
      {"msgbox", whole_part(std::move(msgbox))},
      {"ended", whole_part(ended_status ? json(*ended_status) : json(nullptr))},
  };
  if (stopped_by) members.emplace_back("stopped", whole_part(*stopped_by));
  return object_part(std::move(members));
}

json state_message(const std::optional<MessageBoxShown>& box,
                   const std::optional<int>& ended_status, const std::optional<int>& stopped_by) {
  return assemble(*state_parts(box, ended_status, stopped_by));
}

std::string readings_message(const std::string& part, const std::string& value) {
  return R"({"t":"readings","part":)" + json(part).dump() + R"(,"value":)" + value + '}';
}

std::string to_text(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

template <class Value>
std::string patch_between(const Value& from, const Value& to) {
  json ops = json::array();
  std::string path;
  diff_into(from, to, path, ops);
  json message;
  message["t"] = "patch";
  message["ops"] = std::move(ops);
  return to_text(message);
}

}  // namespace

std::string patch_message(const json& from, const json& to) {
  return patch_between(from, to);
}

std::string patch_message(const StateNode& from, const StateNode& to) {
  return patch_between(from, to);
}

std::string ack_message(unsigned long n, const char* refused, double work_ms, double publish_ms) {
  json j = {{"t", "ack"}, {"n", n}};
  if (refused) {
    j["refused"] = refused;
  } else {
    j["work_ms"] = work_ms;
    j["publish_ms"] = publish_ms;
  }
  return j.dump();
}

std::string pages_message(std::size_t count) {
  return json{{"t", "pages"}, {"n", count}}.dump();
}

}  // namespace platform::display
