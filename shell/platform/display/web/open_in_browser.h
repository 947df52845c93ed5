// Opening the page in the user's own browser.
#pragma once

#include <string>

namespace platform::web {

// Starts xdg-open on the address without waiting for it; false when there
// is no xdg-open on PATH or it cannot be started.
bool open_in_browser(const std::string& address);

}  // namespace platform::web
