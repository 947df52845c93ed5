// Text from outside written on standard error, made harmless for a terminal
// and kept short: what a request to the web display names (anyone who can
// reach the server can make it refuse requests; core/line_budget.h keeps
// those lines few), and the lines of a headless script that failed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` as printable UTF-8 of at most about `max_bytes` bytes: control
// characters (C0, DEL, C1), backslashes and bytes that are not UTF-8 are
// written as \xNN (a backslash as \\); what is cut is marked with "...".
std::string printable(std::string_view text, std::size_t max_bytes);

}  // namespace platform
