#include "tests/windows/window_fixture.h"

#include "shell/platform/display/window_system.h"
#include "shell/platform/resource/resources.h"
#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace platform {

std::vector<Received> WindowTest::main_log;
std::vector<Received> WindowTest::dialog_log;
WindowTest* WindowTest::current = nullptr;

bool ScriptedDisplay::wait_for_input() {
  ++waits;
  if (steps.empty()) return false;
  auto step = std::move(steps.front());
  steps.pop_front();
  step();
  return true;
}

void ScriptedDisplay::show_message_box(const std::string& caption, const std::string& text) {
  boxes.emplace_back(caption, text);
}

void WindowTest::SetUp() {
  FreshPlatform::SetUp();
  main_log.clear();
  dialog_log.clear();
  current = this;
  set_display(&display);
  set_end_of_input_action([this] { input_ended = true; });
  register_resource("TESTDLG",
                    twtest::read_file(twtest::source_file("tests/windows/TESTDLG.dialog")));
  WNDCLASSA wc{};
  wc.lpfnWndProc = main_proc;
  wc.lpszClassName = "testwin";
  ASSERT_NE(RegisterClassA(&wc), 0);
}

void WindowTest::TearDown() {
  FreshPlatform::TearDown();
  current = nullptr;
}

HWND WindowTest::create_main_window() {
  main = CreateWindowExA(0, "testwin", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL, 0, 0,
                         1024, 768, 0, 0, program_instance(), nullptr);
  return main;
}

INT_PTR WindowTest::run_dialog(const char* name, std::vector<std::function<void()>> steps,
                               LPARAM param) {
  for (auto& s : steps) display.steps.push_back(std::move(s));
  return DialogBoxParamA(program_instance(), name, main, dialog_proc, param);
}

std::vector<int> WindowTest::dialog_commands() const {
  std::vector<int> ids;
  for (const Received& r : dialog_log)
    if (r.message == WM_COMMAND) ids.push_back(LOWORD(r.wparam));
  return ids;
}

LRESULT WindowTest::main_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  main_log.push_back({window, message, wparam, lparam});
  return DefWindowProcA(window, message, wparam, lparam);
}

INT_PTR WindowTest::dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  dialog_log.push_back({window, message, wparam, lparam});
  if (message == WM_INITDIALOG) current->dialog = window;
  return current->procedure ? current->procedure(window, message, wparam, lparam) : FALSE;
}

}  // namespace platform
