/*
 * Plays a script's text as a page of the display core: the core's loop asks for turns, a turn
 * hands the core messages, and its answers come back through send. step runs file-writing lines on
 * the spot and returns after a line that feeds actions, so that the program can take them before
 * later lines run. A refusal travels through refused_, which send sets and step reads as soon as
 * received returns. attach must come before the first step, which uses core_ unchecked.
 */
#include "shell/platform/display/headless/headless_script.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "shell/platform/display/headless/script_line.h"
#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"

namespace platform {

namespace {

// "" on success.
std::string write_snapshot(const std::string& path) {
  const Surface* s = client_surface(main_window());
  if (!s) return "no main window to take a snapshot of";
  return write_png_file(*s, path) ? "" : "cannot write " + path;
}

std::string write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text << "\n";
  // Closing flushes the stream, so that a write failing late, as on a full disk, shows in the test
  // of `out` below.
  out.close();
  return out ? "" : "cannot write " + path;
}

// The readings with their members in the order published; null when the
// program has published none.
std::string readings_text() {
  const std::string text = readings_document();
  // With exceptions turned off, text that is no JSON gives a discarded value instead of throwing.
  return text.empty() ? "null" : nlohmann::ordered_json::parse(text, nullptr, false).dump(2);
}

// The lines that write a file run at once; "" or what went wrong.
std::string write_file(const ScriptLine& line) {
  switch (line.kind) {
    case ScriptLine::Kind::snapshot:
      return write_snapshot(line.path);
    case ScriptLine::Kind::state:
      return write_text(line.path, window_state().dump(2));
    default:
      return write_text(line.path, readings_text());
  }
}

class NoTiles : public display::TileEncoder {
 public:
  std::vector<std::string> encode(const display::TilePicture&,
                                  const std::vector<display::TileRun>&) override {
    return {};
  }
};

}  // namespace

std::unique_ptr<display::TileEncoder> no_tile_encoder() {
  return std::make_unique<NoTiles>();
}

HeadlessScript::HeadlessScript(std::string name, const std::string& text) : name_(std::move(name)) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

void HeadlessScript::attach(display::PageEvents& core) {
  core_ = &core;
  core.opened(*this);
}

void HeadlessScript::send(display::Batch batch) {
  for (const display::Message& message : batch) {
    // The text search spares parsing messages that cannot be an ack; the parsed "t" decides, since
    // the quoted word may stand elsewhere in a message.
    if (message.binary || message.bytes->find("\"ack\"") == std::string::npos) continue;
    const nlohmann::json answer = nlohmann::json::parse(*message.bytes, nullptr, false);
    if (answer.value("t", "") == "ack" && answer.contains("refused"))
      refused_ = answer["refused"].get<std::string>();
  }
}

// The core hears first that the page has closed, then a message box's
// answer; the script's lines come after.
bool HeadlessScript::turn() {
  if (closing_ && core_) {
    // core_ is cleared before the call, so the core hears of the closing once and later turns find
    // nothing to do.
    std::exchange(core_, nullptr)->closed(*this);
    return true;
  }
  if (answer_box_ && core_) {
    answer_box_ = false;
    core_->received(*this, R"({"do":"ok"})", true);
    return true;
  }
  // A failed step ends the turns just as the script's end does; failed() tells the two apart.
  if (played_ || !core_) return false;
  if (step() == Step::fed) return true;
  played_ = true;
  return false;
}

HeadlessScript::Step HeadlessScript::fail(std::size_t index, const std::string& message) {
  error_ = "line " + std::to_string(index + 1) + ": " + message + ": " + lines_[index];
  return Step::failed;
}

HeadlessScript::Rest HeadlessScript::unplayed() const {
  Rest rest;
  for (std::size_t i = next_; i < lines_.size(); ++i) {
    ScriptLine line;
    std::string error;
    // A line that does not parse still counts. If next_ is 3 and the last two lines, 4 and 5, are
    // a comment and an action, lines is 1 and first is 5.
    if (parse_script_line(lines_[i], line, error) && line.kind == ScriptLine::Kind::none) continue;
    if (rest.lines++ == 0) rest.first = i + 1;
  }
  return rest;
}

HeadlessScript::Step HeadlessScript::step() {
  // refused_ is not looked at here, so a refused replay action does not stop the script.
  if (replayed_ < replaying_.size()) {
    core_->received(*this, replaying_[replayed_++].dump(), true);
    return Step::fed;
  }
  while (next_ < lines_.size()) {
    // next_ moves on before the line runs, so unplayed does not count a line that failed.
    const std::size_t index = next_++;
    ScriptLine line;
    std::string error;
    if (!parse_script_line(lines_[index], line, error)) return fail(index, error);
    if (line.kind == ScriptLine::Kind::none) continue;
    if (line.kind != ScriptLine::Kind::actions) {
      error = write_file(line);
      if (!error.empty()) return fail(index, error);
      continue;
    }
    if (line.refusals_passed) {
      replaying_ = std::move(line.actions);
      replayed_ = 0;
      // Feeds the first replayed action in this same step; if there are none, the call goes on
      // with the next line.
      return step();
    }
    for (const nlohmann::json& action : line.actions) {
      // A refusal left by an earlier replay action would otherwise fail this line. The first
      // refusal skips the line's remaining actions, while those before it stay taken.
      refused_.reset();
      core_->received(*this, action.dump(), true);
      if (refused_) return fail(index, *refused_);
    }
    return Step::fed;
  }
  return Step::ended;
}

}  // namespace platform
