/*
 * Turns actions into JSON and gathers them as one growing comma-separated string, which message()
 * only has to wrap. The run file's text is encoded once, at construction.
 */
#include "shell/platform/display/core/action_recording.h"

#include <cmath>

namespace platform::display {

namespace {

using nlohmann::json;
constexpr std::size_t kFrame = 128;  // the message's own fields

// Invalid UTF-8 is replaced, as dump() would otherwise throw on it.
std::string json_text(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

ActionRecording::ActionRecording(const std::string& run_file) : run_file_(json_text(run_file)) {}

json action_json(const Action& a) {
  for (const ActionName& name : action_names()) {
    if (name.kind != a.kind) continue;
    json j = {{"do", name.verb}};
    switch (a.kind) {
      case Action::Kind::menu:
      case Action::Kind::click:
        j["id"] = a.id;
        break;
      case Action::Kind::scroll:
        j["id"] = a.id;
        j["code"] = a.code;
        j["pos"] = a.pos;
        break;
      case Action::Kind::key:
        // Virtual key and shift must both match; a combination without a name leaves "key" out.
        for (const KeyName& k : key_names())
          if (k.key.virtual_key == a.key.virtual_key && k.key.shift == a.key.shift)
            j["key"] = k.name;
        break;
      case Action::Kind::close:
        if (a.window) j["window"] = *a.window;
        break;
      case Action::Kind::readings:
        j["command"] = a.command;
        break;
      case Action::Kind::ok:
      case Action::Kind::recording:
        break;
    }
    return j;
  }
  return json::object();
}

void ActionRecording::note(double ms, const Action& action) {
  if (full_) return;
  const std::string entry = json_text({{"t", std::llround(ms)}, {"action", action_json(action)}});
  // Measured before appending, with kFrame covering the fixed text and the comma. Once full, even
  // a shorter later action is refused, so the recording stays an unbroken run from the start.
  if (run_file_.size() + actions_.size() + entry.size() + kFrame > largest) {
    full_ = true;
    return;
  }
  // The first entry sees 0 and gets no comma. The count also drives version(): three actions give
  // 7, or 8 once full.
  if (count_++) actions_ += ',';
  actions_ += entry;
}

std::string ActionRecording::message() const {
  return R"({"t":"recording","version":1,"runFile":)" + run_file_ + R"(,"actions":[)" + actions_ +
         R"(],"full":)" + (full_ ? "true" : "false") + "}";
}

}  // namespace platform::display
