// The page's files, built into the binary from web/ (see embed_page.cmake):
// nothing is read from the file system at run time.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::web {

struct PageFile {
  std::string_view path;  // "/app.js"; the page itself is "/index.html"
  std::string_view content_type;
  std::string_view body;
};

extern const PageFile page_files[];
extern const std::size_t page_file_count;

// The file served at a request path ("/" is the page); null when unknown.
const PageFile* find_page_file(std::string_view path);

}  // namespace platform::web
