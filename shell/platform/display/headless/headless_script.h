// A headless script, played as one more page of the display core: the
// script is the page's link and its transport's loop. Each turn of the loop
// plays the lines up to the next action line, whose actions go to the core
// as the page's messages, so they are read and taken as a page's; snapshot,
// state and readings lines write their files on the way. Of what the core
// sends the page, only the answers that refuse an action matter here.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/display/core/page_link.h"
#include "shell/platform/display/core/tile_encoding.h"

namespace platform {

class HeadlessScript final : public display::Transport, public display::PageLink {
 public:
  HeadlessScript(std::string name, const std::string& text);
  // The core that takes the script's actions: it opens the script as a page.
  void attach(display::PageEvents& core);

  enum class Step { fed, ended, failed };
  // Runs the lines up to and including the next action line: fed when its
  // actions were taken, ended at the end of the script, failed (see
  // error()) when a line cannot be parsed or an action is refused or a
  // file cannot be written.
  Step step();
  // "line N: what went wrong: the line", after a failed step.
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  // The lines not run yet that are not blank or comments: how many, and the
  // first one's number (counted from 1).
  struct Rest {
    std::size_t lines = 0;
    std::size_t first = 0;
  };
  Rest unplayed() const;
  // A recording's actions played before the first line, as a replay line's.
  void replay_first(std::vector<nlohmann::json> actions) {
    replaying_ = std::move(actions);
    replayed_ = 0;
  }
  // A message box is shown: the loop's next turn answers it OK.
  void answer_box() { answer_box_ = true; }

  display::Clock::time_point now() override { return display::Clock::now(); }
  bool poll_one() override { return turn(); }
  bool run_one_until(display::Clock::time_point) override { return turn(); }
  void stop_accepting() override {}

  void send(display::Batch batch) override;
  bool ready() const override { return true; }  // it reads what it is sent at once
  void close(display::CloseReason, const std::string&) override { closing_ = true; }
  const std::string& name() const override { return name_; }

 private:
  bool turn();
  Step fail(std::size_t index, const std::string& message);
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string error_;
  display::PageEvents* core_ = nullptr;
  std::optional<std::string> refused_;  // the answer to the last action
  // A replay line's actions not fed yet: one a turn, as a page sends them,
  // so that each is taken once the program has taken the one before.
  std::vector<nlohmann::json> replaying_;
  std::size_t replayed_ = 0;
  bool answer_box_ = false;
  bool closing_ = false;
  bool played_ = false;  // ended or failed: no more turns
};

// The script looks at no picture: its tiles are not encoded.
std::unique_ptr<display::TileEncoder> no_tile_encoder();

}  // namespace platform
