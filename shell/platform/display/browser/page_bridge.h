// What passes between the program in WebAssembly and the page around it.
// The page gives the module an object `tunwelPage` (web/program_transport.js)
// with these methods, which the calls below reach:
//   message(data)     a message of core/page_protocol.h: text as a string,
//                     tiles as a Uint8Array over the program's memory, valid
//                     only during the call (not copied: the page paints them
//                     at once, or copies them)
//   whenAction(wake)  calls wake() once an action is waiting (at once when
//                     one already is)
//   takeAction()      the oldest waiting action's JSON text, or null
//   finished(module)  the program has returned from main: the page keeps
//                     what it needs of the module (its log) and lets it go
#pragma once

#include <optional>
#include <string>

namespace platform::browser {

void send_to_page(const std::string& bytes, bool binary);
// Yields to the browser (the program's stack is kept by Asyncify) until the
// page has an action waiting or, unless it is negative, `timeout_ms` passed.
void wait_for_page(double timeout_ms);
std::optional<std::string> take_action();
void tell_page_finished();

}  // namespace platform::browser
