#include "shell/platform/display/headless/headless_display.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/platform/display/core/display_core.h"
#include "shell/platform/display/headless/headless_script.h"
#include "shell/platform/display/headless/recording_file.h"
#include "shell/platform/display/printable.h"

namespace platform {

namespace {

// A script is written by hand or by a tool: a longer line, or a file
// without end such as /dev/zero, is not one.
constexpr std::size_t kLineLimit = 64 * 1024;
constexpr std::size_t kScriptLimit = 64 * 1024 * 1024;
// What of a failed line reaches the terminal.
constexpr std::size_t kShownBytes = 300;

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", printable(message, kShownBytes).c_str());
  std::exit(2);  // flushes and closes the C streams, the trace log among them
}

// The script's text; a file that cannot be read, or is too long or has a
// line too long, is refused.
std::string read_script(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) refuse("cannot read the script " + path + ": " + std::strerror(errno));
  std::string text, wrong;
  std::size_t line = 1, line_start = 0;
  char buffer[1 << 16];
  while (wrong.empty()) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (n == 0) {
      if (std::ferror(file)) wrong = "cannot read the script " + path + ": " + std::strerror(errno);
      break;
    }
    text.append(buffer, n);
    for (std::size_t end = text.find('\n', line_start); wrong.empty();
         end = text.find('\n', end + 1)) {
      if ((end == std::string::npos ? text.size() : end) - line_start > kLineLimit)
        wrong = path + " line " + std::to_string(line) + ": longer than " +
                std::to_string(kLineLimit) + " bytes";
      if (end == std::string::npos) break;
      ++line;
      line_start = end + 1;
    }
    if (wrong.empty() && text.size() > kScriptLimit)
      wrong = "cannot read the script " + path + ": longer than " + std::to_string(kScriptLimit) +
              " bytes";
  }
  std::fclose(file);
  if (!wrong.empty()) refuse(wrong);
  return text;
}

// A refused action fails its line, which says why: the core tells nothing.
display::CoreOptions core_options() {
  display::CoreOptions options;
  options.tell_refusals = false;
  return options;
}

// The display core with the script for its one page, whose user answers a
// message box at once.
class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(std::string path, const std::string& text)
      : path_(path),
        script_(std::move(path), text),
        core_(script_, no_tile_encoder(), core_options()) {
    script_.attach(core_);
  }

  void replay_first(std::vector<nlohmann::json> actions) {
    script_.replay_first(std::move(actions));
  }

  bool wait_for_input() override {
    if (core_.wait_for_input()) return true;
    if (script_.failed()) refuse(path_ + " " + script_.error());
    return false;
  }

  void show_message_box(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    script_.answer_box();
    core_.show_message_box(caption, text);
  }

  // Nothing is held back: snapshots and states are written as their lines
  // run. The status stays the program's own; lines it never took are told.
  void program_ended(int status) override {
    core_.program_ended(status);
    const HeadlessScript::Rest rest = script_.unplayed();
    if (rest.lines == 0) return;
    std::fprintf(stderr, "%s: the program ended before line %zu: %zu %s not played\n",
                 printable(path_, kShownBytes).c_str(), rest.first, rest.lines,
                 rest.lines == 1 ? "line was" : "lines were");
  }

 private:
  std::string path_;
  HeadlessScript script_;
  display::DisplayCore core_;
};

}  // namespace

std::unique_ptr<Display> make_headless_display(const std::string& script_path,
                                               const std::string& recording_path) {
  std::vector<nlohmann::json> actions;
  std::string error;
  if (!recording_path.empty() && !read_recording(recording_path, actions, error))
    refuse(recording_path + ": " + error);
  auto display =
      std::make_unique<HeadlessDisplay>(script_path.empty() ? recording_path : script_path,
                                        script_path.empty() ? "" : read_script(script_path));
  display->replay_first(std::move(actions));
  return display;
}

}  // namespace platform
