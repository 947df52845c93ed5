#include "shell/platform/display/core/page_protocol.h"

#include <algorithm>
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
      a.id = *window;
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
      return action.id ? input_close(action.id) : input_close();
    case Action::Kind::readings:
      return input_readings(action.command);
    case Action::Kind::ok:
      break;
  }
  return InputError::no_window;
}

json state_message(const std::optional<MessageBoxShown>& box,
                   const std::optional<int>& ended_status, const std::optional<int>& stopped_by) {
  json j;
  j["t"] = "state";
  j["version"] = window_state_version();
  j["windows"] = window_state();
  j["msgbox"] = box ? json{{"caption", box->caption}, {"text", box->text}} : json(nullptr);
  j["ended"] = ended_status ? json(*ended_status) : json(nullptr);
  if (stopped_by) j["stopped"] = *stopped_by;
  return j;
}

std::string readings_message(const std::string& part, const std::string& value) {
  return R"({"t":"readings","part":)" + json(part).dump() + R"(,"value":)" + value + '}';
}

std::string to_text(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// A key as a JSON Pointer writes it.
void append_key(std::string& path, const std::string& key) {
  path += '/';
  for (char c : key) {
    if (c == '~')
      path += "~0";
    else if (c == '/')
      path += "~1";
    else
      path += c;
  }
}

// The operations json::diff gives, in its order, without its comparing
// each subtree again at every level above it: the state is diffed at every
// publish of a drag, and all but a few of its leaves are equal.
void diff_into(const json& from, const json& to, std::string& path, json& ops) {
  const std::size_t base = path.size();
  if (from.is_array() && to.is_array()) {
    const std::size_t common = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < common; ++i) {
      // Most elements (windows, controls) are equal, and comparing is
      // cheaper than walking them with their paths.
      if (from[i] == to[i]) continue;
      path += '/' + std::to_string(i);
      diff_into(from[i], to[i], path, ops);
      path.resize(base);
    }
    for (std::size_t i = from.size(); i-- > common;)  // from the end, so the indices hold
      ops.push_back({{"op", "remove"}, {"path", path + '/' + std::to_string(i)}});
    for (std::size_t i = common; i < to.size(); ++i)
      ops.push_back({{"op", "add"}, {"path", path + "/-"}, {"value", to[i]}});
  } else if (from.is_object() && to.is_object()) {
    for (auto it = from.begin(); it != from.end(); ++it) {
      append_key(path, it.key());
      if (auto there = to.find(it.key()); there != to.end())
        diff_into(it.value(), *there, path, ops);
      else
        ops.push_back({{"op", "remove"}, {"path", path}});
      path.resize(base);
    }
    for (auto it = to.begin(); it != to.end(); ++it)
      if (!from.contains(it.key())) {
        append_key(path, it.key());
        ops.push_back({{"op", "add"}, {"path", path}, {"value", it.value()}});
        path.resize(base);
      }
  } else if (from != to) {
    ops.push_back({{"op", "replace"}, {"path", path}, {"value", to}});
  }
}

}  // namespace

std::string patch_message(const json& from, const json& to) {
  json ops = json::array();
  std::string path;
  diff_into(from, to, path, ops);
  return to_text(json{{"t", "patch"}, {"ops", std::move(ops)}});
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
