// Resource texts (the menu and the dialog templates) that the program
// instance carries; the window system looks them up by name.
#pragma once

#include <string>

#include "shell/platform/winapi.h"

namespace platform {

HINSTANCE program_instance();
void register_resource(const std::string& name, const std::string& text);
const std::string* find_resource(const std::string& name);  // null when unknown
// Forgets every registered resource (a fresh start for tests).
void forget_resources();

}  // namespace platform
