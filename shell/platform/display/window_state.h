// The window system's state as a display sees it: windows with titles and
// styles, the main window's menu, the active dialog's controls with their
// kinds, ids, texts, pixel rectangles, check states and scroll positions.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

nlohmann::json window_state();
// Bumped on every change of what window_state() returns.
unsigned long window_state_version();

}  // namespace platform
