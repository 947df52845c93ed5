#include "shell/platform/display/headless/headless_display.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/platform/display/headless/headless_script.h"

namespace platform {

namespace {

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(std::string path, const std::string& text)
      : path_(std::move(path)), script_(text) {}

  bool wait_for_input() override {
    switch (script_.step()) {
      case HeadlessScript::Step::fed:
        return true;
      case HeadlessScript::Step::ended:
        return false;
      case HeadlessScript::Step::failed:
        break;
    }
    std::fprintf(stderr, "%s %s\n", path_.c_str(), script_.error().c_str());
    std::exit(2);  // flushes and closes the C streams, the trace log among them
  }

  void show_message_box(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }

  // Nothing is held back: snapshots and states are written as their lines run.
  void program_ended(int) override {}

 private:
  std::string path_;
  HeadlessScript script_;
};

}  // namespace

std::unique_ptr<Display> make_headless_display(const std::string& script_path) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read the script %s\n", script_path.c_str());
    std::exit(2);
  }
  std::stringstream text;
  text << in.rdbuf();
  return std::make_unique<HeadlessDisplay>(script_path, text.str());
}

}  // namespace platform
