// A fresh window system for each test, with a scripted display whose steps
// run one per wait for input, a main window whose procedure records what it
// gets, and the test dialog TESTDLG.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform/display/display.h"
#include "shell/platform/winapi.h"
#include "tests/support/fresh_platform.h"

namespace platform {

class ScriptedDisplay : public Display {
 public:
  std::deque<std::function<void()>> steps;
  std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
  int waits = 0;
  bool ended = false;

  bool wait_for_input() override;
  void show_message_box(const std::string& caption, const std::string& text) override;
  void program_ended(int) override { ended = true; }
};

// What a window or dialog procedure was given.
struct Received {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

class WindowTest : public twtest::FreshPlatform {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the main window (class "testwin", 1024x768 overlapped window).
  HWND create_main_window();
  // Runs the dialog `name` owned by the main window, with the given steps
  // and init parameter; `procedure` answers each message (the default
  // answers FALSE).
  INT_PTR run_dialog(const char* name, std::vector<std::function<void()>> steps, LPARAM param = 0);
  // The commands (low word of wParam) the dialog procedure got, in order.
  std::vector<int> dialog_commands() const;

  ScriptedDisplay display;
  bool input_ended = false;
  HWND main = 0;
  HWND dialog = 0;  // the dialog being run
  std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> procedure;

  static std::vector<Received> main_log;
  static std::vector<Received> dialog_log;
  static WindowTest* current;

 private:
  static LRESULT main_proc(HWND, UINT, WPARAM, LPARAM);
  static INT_PTR dialog_proc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace platform
