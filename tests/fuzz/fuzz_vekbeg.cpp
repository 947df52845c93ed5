// libFuzzer target: arbitrary bytes as the run file "twl.run" in a private
// working directory, read by vekbeg; a file that loads is then run by the
// program on the tour of every view, so that the painters draw whatever the
// reader lets through. Both logs, the reader's and the program's vek.out, go
// nowhere, so that a high trace level costs no disk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/program_resources.h"
#include "runfile/runfile.h"
#include "shell/platform/display/core/display_core.h"
#include "shell/platform/display/display.h"
#include "shell/platform/display/headless/headless_script.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/resource/resources.h"
#include "shell/shell.h"
#include "shell/tracelog.h"
#include "tests/runfile/reader_globals.h"
#include "tests/support/fresh_platform.h"
#include "tests/support/scratch.h"
#include "tests/support/view_tour.h"

namespace {

FILE* nowhere = nullptr;
std::string tour;

// The core refuses the tour's actions without a word: they are passed over.
platform::display::CoreOptions quiet() {
  platform::display::CoreOptions options;
  options.tell_refusals = false;
  return options;
}

// Plays the tour one action a wait, as a page of the display core. An action the program's state
// refuses (in a view that ended early, say) is passed over, so the tour always ends.
class TourDisplay : public platform::Display {
 public:
  TourDisplay() : script_("tour", tour) { script_.attach(core_); }
  bool wait_for_input() override {
    platform::HeadlessScript::Step step;
    do step = script_.step();
    while (step == platform::HeadlessScript::Step::failed);
    return step == platform::HeadlessScript::Step::fed;
  }
  void show_message_box(const std::string&, const std::string&) override {}
  void program_ended(int) override {}

 private:
  platform::HeadlessScript script_;
  platform::display::DisplayCore core_{script_, platform::no_tile_encoder(), quiet()};
};

// The program on the run file, from a fresh platform, as tunwel runs it.
void run_program() {
  twtest::reset_platform();
  reset_reader_globals();
  register_program_resources();
  TourDisplay display;
  platform::set_display(&display);
  platform::set_end_of_input_action([] {});  // the run ends, not the process
  char command_line[] = "";
  vekmn(platform::program_instance(), 0, command_line, SW_SHOWNORMAL);
  if (fpout != nowhere) fpout_close();  // the program's vek.out, unless Quit closed it
  twtest::reset_platform();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Both live until the process ends, which leaves the folder and removes it.
  static const twtest::Scratch dir;
  static const twtest::WorkingDirectory in_dir(dir.path());
  nowhere = std::fopen("/dev/null", "w");
  if (nowhere == nullptr) std::abort();
  std::filesystem::create_symlink("/dev/null", "vek.out");
  tour = twtest::view_tour_script();
  if (tour.empty()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen("twl.run", "wb");
  if (f == nullptr) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  // A file that does not load ends the program at its message box, which
  // tells why on standard error: it is read without the program first.
  fpout = nowhere;
  reset_reader_globals();
  if (vekbeg() > 0) run_program();
  return 0;
}
