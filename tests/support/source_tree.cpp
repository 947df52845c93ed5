/*
 * Joins a relative path to a root fixed at compile time; an absolute path would replace the root.
 */
#include "tests/support/source_tree.h"

namespace twtest {

std::filesystem::path source_file(std::string_view path) {
  return std::filesystem::path(TUNWEL_SOURCE_DIR) / path;
}

std::filesystem::path build_file(std::string_view path) {
  return std::filesystem::path(TUNWEL_BUILD_DIR) / path;
}

}  // namespace twtest
