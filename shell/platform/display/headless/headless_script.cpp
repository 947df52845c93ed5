#include "shell/platform/display/headless/headless_script.h"

#include <fstream>
#include <sstream>

#include "shell/platform/display/headless/script_line.h"
#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"

namespace platform {

namespace {

InputError feed(const ScriptAction& a) {
  switch (a.kind) {
    case ScriptAction::Kind::menu:
      return input_menu(a.id);
    case ScriptAction::Kind::click:
      return input_click(a.id);
    case ScriptAction::Kind::scroll:
      return input_scroll(a.id, a.code, a.pos);
    case ScriptAction::Kind::drag:
      // A thumb drag: the track, then the final position, then the end. The
      // later two pass the same checks as the first.
      if (InputError e = input_scroll(a.id, SB_THUMBTRACK, a.pos); e != InputError::none) return e;
      input_scroll(a.id, SB_THUMBPOSITION, a.pos);
      return input_scroll(a.id, SB_ENDSCROLL, 0);
    case ScriptAction::Kind::key:
      return input_key(a.key);
    case ScriptAction::Kind::close:
      return input_close();
    case ScriptAction::Kind::panel:
      return input_readings(a.path);
    default:
      return InputError::none;
  }
}

// "" on success.
std::string write_snapshot(const std::string& path) {
  const Surface* s = client_surface(main_window());
  if (!s) return "no main window to take a snapshot of";
  return write_png_file(*s, path) ? "" : "cannot write " + path;
}

std::string write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text << "\n";
  out.close();
  return out ? "" : "cannot write " + path;
}

// The readings with their members in the order published; null when the
// program has published none.
std::string readings_text() {
  const std::string text = readings_document();
  return text.empty() ? "null" : nlohmann::ordered_json::parse(text, nullptr, false).dump(2);
}

// The lines that write a file run at once; "" or what went wrong.
std::string write_file(const ScriptAction& a) {
  switch (a.kind) {
    case ScriptAction::Kind::snapshot:
      return write_snapshot(a.path);
    case ScriptAction::Kind::state:
      return write_text(a.path, window_state().dump(2));
    default:
      return write_text(a.path, readings_text());
  }
}

}  // namespace

HeadlessScript::HeadlessScript(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

HeadlessScript::Step HeadlessScript::fail(std::size_t index, const std::string& message) {
  error_ = "line " + std::to_string(index + 1) + ": " + message + ": " + lines_[index];
  return Step::failed;
}

HeadlessScript::Rest HeadlessScript::unplayed() const {
  Rest rest;
  for (std::size_t i = next_; i < lines_.size(); ++i) {
    ScriptAction a;
    std::string error;
    if (parse_script_line(lines_[i], a, error) && a.kind == ScriptAction::Kind::none) continue;
    if (rest.lines++ == 0) rest.first = i + 1;
  }
  return rest;
}

HeadlessScript::Step HeadlessScript::step() {
  while (next_ < lines_.size()) {
    const std::size_t index = next_++;
    ScriptAction a;
    std::string error;
    if (!parse_script_line(lines_[index], a, error)) return fail(index, error);
    if (a.kind == ScriptAction::Kind::none) continue;
    if (a.kind == ScriptAction::Kind::snapshot || a.kind == ScriptAction::Kind::state ||
        a.kind == ScriptAction::Kind::readings) {
      error = write_file(a);
      if (!error.empty()) return fail(index, error);
      continue;
    }
    if (InputError e = feed(a); e != InputError::none) return fail(index, describe(e));
    return Step::fed;
  }
  return Step::ended;
}

}  // namespace platform
