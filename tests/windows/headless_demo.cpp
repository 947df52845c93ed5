// A small program on the headless display: a main window with a menu that
// opens the tests' dialog (command 1) or shows a message box (command 2).
// It prints what its procedures get, so tests can follow a script's effect.
#include <cstdio>

#include "shell/platform/display/headless/headless_display.h"
#include "shell/platform/resource/resources.h"
#include "shell/platform/winapi.h"
#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace {

constexpr const char* kMenu = "item \"Open\" 1\nitem \"Box\" 2\n";

// Each command and scroll is printed before it is acted on, so a script's effect shows in order.
// Control 60 ends the dialog with 7, which the main window then prints as "dialog 7".
INT_PTR dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) {
    std::printf("command %d\n", LOWORD(wparam));
    if (LOWORD(wparam) == 60) EndDialog(dialog, 7);
    return TRUE;
  }
  if (message == WM_HSCROLL) {
    std::printf("scroll %d %d\n", LOWORD(wparam), HIWORD(wparam));
    // Tracking (code 5) is only printed; the bar keeps a new position at code 4. So "drag 70 60"
    // prints three scrolls but sets the position once, to 60.
    if (LOWORD(wparam) == SB_THUMBPOSITION)
      SetScrollPos(static_cast<HWND>(lparam), SB_CTL, HIWORD(wparam), TRUE);
    return TRUE;
  }
  return FALSE;
}

LRESULT main_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) SetMenu(window, LoadMenuA(platform::program_instance(), "DEMOMENU"));
  // The dialog is modal: its result is printed only after it has ended, so the "dialog" line
  // follows all the lines of dialog_proc.
  if (message == WM_COMMAND && LOWORD(wparam) == 1)
    std::printf("dialog %ld\n",
                DialogBoxParamA(platform::program_instance(), "TESTDLG", window, dialog_proc, 0));
  if (message == WM_COMMAND && LOWORD(wparam) == 2) MessageBoxA(0, "hello", "Demo", MB_OK);
  // The 4 becomes the exit status through m.wParam, which sets this way of ending apart from a
  // script's plain end (0) and a bad line (2).
  if (message == WM_DESTROY) PostQuitMessage(4);
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  // Both resources must be there before the window is created, because WM_CREATE already loads the
  // menu.
  platform::register_resource(
      "TESTDLG", twtest::read_file(twtest::source_file("tests/windows/TESTDLG.dialog")));
  platform::register_resource("DEMOMENU", kMenu);
  auto display = platform::make_headless_display(argv[1]);
  platform::set_display(display.get());
  WNDCLASSA wc{};
  wc.lpfnWndProc = main_proc;
  wc.lpszClassName = "demo";
  RegisterClassA(&wc);
  CreateWindowExA(0, "demo", "Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, 0, 0,
                  platform::program_instance(), nullptr);
  MSG m;
  while (GetMessageA(&m, 0, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  std::printf("quit %lu\n", m.wParam);
  std::fflush(stdout);
  display->program_ended(static_cast<int>(m.wParam));
  return static_cast<int>(m.wParam);
}
