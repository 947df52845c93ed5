// What passes between the program in WebAssembly and the page around it.
// The page gives the module an object `tunwelPage` (web/program_transport.js)
// with these methods, which the calls below reach:
//   message(text)            a state or answer message, JSON as on the socket
//   pixels(x, y, w, h, rgba) a rectangle of the main window's client area
//   whenAction(wake)         calls wake() once an action is waiting (at once
//                            when one already is)
//   takeAction()             the oldest waiting action's JSON text, or null
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::browser {

void send_message(const std::string& text);
// rgba: h rows of w*4 bytes.
void send_pixels(int x, int y, int w, int h, const std::uint8_t* rgba);
// Yields to the browser (the program's stack is kept by Asyncify) until the
// page has an action waiting.
void wait_for_page();
std::optional<std::string> take_action();

}  // namespace platform::browser
