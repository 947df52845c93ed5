// The readings channel as a display sees it (the program's side is
// shell/platform/readings.h): the latest readings the program published,
// with a version for telling when they change. Commands go back through
// input_readings (user_input.h).
#pragma once

#include <string>

namespace platform {

// The latest readings, a JSON object in text; "" until the program publishes any.
const std::string& readings();
// Bumped whenever readings() changes.
unsigned long readings_version();

}  // namespace platform
