/*
 * Prints one fault line, with the name as given when its absolute path cannot be had.
 */
#include "shell/tell_fault.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

void tell_fault(const char* file, const char* why) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(file, ec);
  std::fprintf(stderr, "tunwel: %s: %s\n", ec ? file : path.c_str(), why);
}
