// The secret that a page must present to drive the program: made once at
// start from the system's random source and compared in constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// 32 lower-case hex digits (128 bits) from getrandom; nullopt when the
// system's random source fails, in which case the display must not start.
std::optional<std::string> make_access_token();

// true when both are equal; the time taken depends only on the lengths.
bool same_token(std::string_view expected, std::string_view given);

}  // namespace platform::web
