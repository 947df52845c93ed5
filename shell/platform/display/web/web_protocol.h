// What travels over the page's WebSocket.
//
// Page to program, one JSON text message per user action:
//   {"do":"menu","id":141}            a command of the main window's menu
//   {"do":"click","id":700}           a button of the active dialog
//   {"do":"scroll","id":70,"code":5,"pos":120}   a scroll bar notification
//   {"do":"key","key":"enter"}        enter, escape, tab, backtab (Shift+Tab) or an
//                                     arrow (left, right, up, down) in the active dialog
//   {"do":"close","window":3}         the close box of a window (without
//                                     "window": of the active window)
//   {"do":"ok"}                       the OK button of the message box
//   {"do":"readings","command":"check"}   a command of the readings panel
// Anything else is malformed and closes the connection that sent it.
//
// Program to page:
//   text   {"t":"state",...}  the window system's state, the message box, the end,
//          and the program's latest readings ("readings", null when none)
//   text   {"t":"ack","n":N,...}  the page's Nth action has been taken (or refused)
//   text   {"t":"pages","n":N}    N pages are connected now (sent when it changes)
//   binary a changed rectangle of the main window's client area: x, y, w, h as
//          little-endian 16-bit numbers, then the rectangle as PNG
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/display/user_input.h"
#include "shell/platform/gdi/surface.h"

namespace platform::web {

struct Action {
  enum class Kind { menu, click, scroll, key, close, ok, readings };
  Kind kind = Kind::ok;
  int id = 0;  // the command, the control, or the window whose close box it is
  int code = 0;
  int pos = 0;
  Key key = Key::enter;
  std::string command;  // readings
};

// nullopt when the text is not one of the messages above.
std::optional<Action> parse_action(std::string_view text);

// Feeds the action through the window system's checks; `ok` is the
// display's own business and is not passed here.
InputError take_action(const Action& action);

struct MessageBoxShown {
  std::string caption;
  std::string text;
};

// The whole state a page needs besides the pixels.
std::string state_message(const std::optional<MessageBoxShown>& box,
                          const std::optional<int>& ended_status);

// The answer to a page's nth action: why it was refused (null: taken) and,
// for a taken action, how long the program worked on it and how long
// publishing what changed took.
std::string ack_message(unsigned long n, const char* refused, double work_ms, double publish_ms);

// How many pages are connected.
std::string pages_message(std::size_t count);

constexpr std::size_t frame_header_size = 8;
std::vector<std::uint8_t> damage_frame(const Surface& surface, const Rect& area);

}  // namespace platform::web
