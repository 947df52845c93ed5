// The message queue and the loop's operations. Waiting for a message means
// letting the display take in user input; when no more can come, the program
// ends (see end_of_input_action in window_table.h).
#include <cstdlib>

#include "shell/platform/display/display.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {

void end_of_input() {
  if (end_of_input_action()) {
    end_of_input_action()();
    return;
  }
  if (Display* d = current_display()) d->program_ended(0);
  std::exit(0);
}

}  // namespace

}  // namespace platform

using namespace platform;

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window != 0 && !find_window(window)) return FALSE;
  window_system().queue.push_back(MSG{window, message, wparam, lparam});
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  window_system().quit_posted = true;
  window_system().quit_code = exit_code;
}

// Any window, no filter: the program asks for nothing else. The quit request
// comes after the messages posted before it.
BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  WindowSystem& ws = window_system();
  for (;;) {
    if (!ws.queue.empty()) {
      *msg = ws.queue.front();
      ws.queue.pop_front();
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    if (ws.quit_posted) {
      ws.quit_posted = false;
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(ws.quit_code), 0};
      return FALSE;
    }
    Display* d = current_display();
    if (!d || !d->wait_for_input()) {
      end_of_input();
      *msg = MSG{0, WM_QUIT, 0, 0};
      return FALSE;
    }
  }
}

// Keys that stand for a character post it as WM_CHAR (letters lower case:
// the platform has no shift state).
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  WPARAM vk = msg->wParam;
  WPARAM ch = 0;
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE ||
      (vk >= '0' && vk <= '9'))
    ch = vk;
  else if (vk >= 'A' && vk <= 'Z')
    ch = vk - 'A' + 'a';
  else
    return FALSE;
  return PostMessageA(msg->hwnd, WM_CHAR, ch, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || msg->hwnd == 0) return 0;
  return send_message(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
