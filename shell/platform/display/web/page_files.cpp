/*
 * Looks a request path up by exact match in the embedded table, treating "/" as "/index.html".
 */
#include "shell/platform/display/web/page_files.h"

namespace platform::web {

const PageFile* find_page_file(std::string_view path) {
  if (path == "/") path = "/index.html";
  for (std::size_t i = 0; i < page_file_count; ++i)
    if (page_files[i].path == path) return &page_files[i];
  return nullptr;
}

}  // namespace platform::web
