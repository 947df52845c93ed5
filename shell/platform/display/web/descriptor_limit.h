// How many connections the server can hold: each is an open file, and the
// usual soft limit of 1024 is far below what the system allows.
#pragma once

#include <cstddef>

namespace platform::web {

// Raises the process's soft limit on open files to its hard limit and
// returns the limit in force.
std::size_t raise_descriptor_limit();

// The most connections to keep open under that limit, leaving room for the
// program's own files (the log, the run file, fonts, the event loop's).
std::size_t connection_cap(std::size_t descriptor_limit);

}  // namespace platform::web
