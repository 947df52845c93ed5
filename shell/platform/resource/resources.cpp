/*
 * Keeps resource texts in one map shared by the whole process; registering a name again replaces
 * its text, and pointers from find_resource last until forget_resources.
 */
#include "shell/platform/resource/resources.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, std::string>& table() {
  // Built on first use, so registration works even during static initialisation.
  static std::map<std::string, std::string> resources;
  return resources;
}
}  // namespace

HINSTANCE program_instance() {
  return 1;
}

void register_resource(const std::string& name, const std::string& text) {
  table()[name] = text;
}

const std::string* find_resource(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

void forget_resources() {
  table().clear();
}

}  // namespace platform
