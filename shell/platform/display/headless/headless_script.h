// A headless script run line by line against the window system: snapshot and
// state lines run at once, each action line feeds one user action.
#pragma once

#include <string>
#include <vector>

namespace platform {

class HeadlessScript {
 public:
  explicit HeadlessScript(const std::string& text);
  enum class Step { fed, ended, failed };
  // Runs the lines up to and including the next action line: fed when it
  // was taken, ended at the end of the script, failed (see error()) when a
  // line cannot be parsed or its action is refused or cannot be done.
  Step step();
  // "line N: what went wrong: the line", after a failed step.
  const std::string& error() const { return error_; }
  // The lines not run yet that are not blank or comments: how many, and the
  // first one's number (counted from 1).
  struct Rest {
    std::size_t lines = 0;
    std::size_t first = 0;
  };
  Rest unplayed() const;

 private:
  Step fail(std::size_t index, const std::string& message);
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace platform
