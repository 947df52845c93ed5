// When the window class or the main window cannot be made, vekmn writes a
// trouble line and ends with -1 instead of waiting for messages without a
// window. Each case runs vekmn in a child process of its own, since the
// program's state is global.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/shell.h"
#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

LRESULT other_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

struct TroubleCase {
  const char* name;
  bool class_taken;     // another "twl" class is registered first
  HINSTANCE previous;   // a previous instance: vekmn registers no class
  std::string log_end;  // what follows "vekbeg end\n"
};

void PrintTo(const TroubleCase& c, std::ostream* os) {
  *os << c.name;
}

class VekmnTroubleDeathTest : public testing::TestWithParam<TroubleCase> {};

TEST_P(VekmnTroubleDeathTest, TroubleLineAndMinusOne) {
  const TroubleCase& c = GetParam();
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  EXPECT_EXIT(
      {
        if (chdir(s.path().c_str()) != 0) std::exit(3);
        if (c.class_taken) {
          WNDCLASSA wc{};
          wc.lpfnWndProc = other_procedure;
          wc.lpszClassName = "twl";
          if (RegisterClassA(&wc) == 0) std::exit(4);
        }
        char command_line[] = "";
        std::exit(vekmn(1, c.previous, command_line, SW_SHOWNORMAL) == -1 ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(twtest::read_log(s.path()), loaded_log(0) + c.log_end);
}

INSTANTIATE_TEST_SUITE_P(Cases, VekmnTroubleDeathTest,
                         testing::Values(TroubleCase{"ClassTaken", true, 0,
                                                     "vekmn starting fpout\n"
                                                     "vekmn: trouble registering window class\n"},
                                         TroubleCase{"NoClassForTheWindow", false, 1,
                                                     "vekmn starting fpout\n"
                                                     "vekmn after register class\n"
                                                     "vekmn: trouble creating main window\n"}),
                         [](const testing::TestParamInfo<TroubleCase>& test) {
                           return test.param.name;
                         });

}  // namespace
}  // namespace shelltest
