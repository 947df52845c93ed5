// Lines on standard error about what connections do, kept small: anyone who
// can reach the server can make it refuse requests, so what a request names
// is cut short and made harmless for a terminal. (They are kept few by
// core/line_budget.h.)
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// `text` as printable UTF-8 of at most about `max_bytes` bytes: control
// characters (C0, DEL, C1), backslashes and bytes that are not UTF-8 are
// written as \xNN (a backslash as \\); what is cut is marked with "...".
std::string printable(std::string_view text, std::size_t max_bytes);

}  // namespace platform::web
