// The program's recording, kept by the display core: every action it took,
// from whichever page, in the order taken, with its time since the display
// started, and the run file's text. A page asks for it ({"do":"recording"},
// page_protocol.h) and saves it as the page's recordings are saved
// (web/recording.js), so that the served program's run can be replayed
// headless or on the static site. It stops growing at 4 MB, the most a
// recording may be.
#pragma once

#include <string>

#include "shell/platform/display/core/user_actions.h"

namespace platform::display {

class ActionRecording {
 public:
  static constexpr std::size_t largest = 4 * 1024 * 1024;  // as the pages and --replay take

  // The run file's text (not valid UTF-8: its bytes that are not replaced).
  explicit ActionRecording(const std::string& run_file);

  void note(double ms, const Action& action);
  // Changes with each action noted and when it stops growing (from 1).
  std::size_t version() const { return 2 * count_ + full_ + 1; }
  // {"t":"recording","version":1,"runFile":…,"actions":[{"t":…,"action":{…}},…],
  //  "full":false}; "full": true when actions came after it stopped growing.
  std::string message() const;

 private:
  std::string run_file_;  // as a JSON string
  std::string actions_;   // the entries, comma-separated
  std::size_t count_ = 0;
  bool full_ = false;
};

// The page's message that names the action (as action_from reads it).
nlohmann::json action_json(const Action& action);

}  // namespace platform::display
