/*
 * Loads a whole recording into memory, checks it and hands back the bare action messages, without
 * their times. The checks go from the outside in: file, size, JSON, version, run file text, action
 * list, then each entry in turn through entry_error. The first that fails sets the error and ends
 * the read. The run file's text must be there but is not handed on.
 */
#include "shell/platform/display/headless/recording_file.h"

#include <fstream>

#include "shell/platform/display/core/user_actions.h"

namespace platform {

namespace {

using nlohmann::json;
constexpr int kVersion = 1;
constexpr std::size_t kLargest = 4 * 1024 * 1024;  // as the page takes

// "" or what is wrong with entry `index` (counted from 1).
std::string entry_error(const json& entry, double last, std::size_t index) {
  const std::string which = "action " + std::to_string(index) + " of the recording ";
  if (!entry.is_object()) return which + "is not an object";
  // Times may repeat but not go back: 0, 5, 5 passes, while 0, 5, 3 fails at action 3. The type is
  // tested first because get<double> throws on a value that is not a number.
  if (!entry.contains("t") || !entry["t"].is_number() || !(entry["t"].get<double>() >= last))
    return which + "has no time (t) at or after the one before";
  const auto action = entry.contains("action") && entry["action"].is_object()
                          ? display::action_from(entry["action"])
                          : std::nullopt;
  if (!action || action->kind == display::Action::Kind::recording)
    return which + "is not an action of the program";
  return "";
}

}  // namespace

bool read_recording(const std::string& path, std::vector<json>& actions, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + path;
    return false;
  }
  // One byte more than the largest tells a file too large without reading it all.
  std::string text(kLargest + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLargest) {
    error = "the recording is larger than 4 MB";
    return false;
  }
  // The last argument turns exceptions off, so bad or empty text gives a discarded value instead.
  const json r = json::parse(text, nullptr, false);
  if (r.is_discarded()) {
    error = "the recording is not complete JSON";
  } else if (!r.is_object() || !r.contains("version") || r["version"] != kVersion) {
    error = "the recording is not of version " + std::to_string(kVersion);
  } else if (!r.contains("runFile") || !r["runFile"].is_string()) {
    error = "the recording has no run file text (runFile)";
  } else if (!r.contains("actions") || !r["actions"].is_array()) {
    error = "the recording has no list of actions (actions)";
  } else {
    double last = 0;
    // Gathered apart, so that a bad entry halfway leaves the caller's list as it was.
    std::vector<json> read;
    for (const json& entry : r["actions"]) {
      error = entry_error(entry, last, read.size() + 1);
      if (!error.empty()) return false;
      last = entry["t"].get<double>();
      read.push_back(entry["action"]);
    }
    actions = std::move(read);
    return true;
  }
  return false;
}

}  // namespace platform
