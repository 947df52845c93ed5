#include "shell/tracelog.h"

#include <cstdarg>

FILE* fpout = nullptr;

namespace {
bool keeping = false;
char kept[256];
}  // namespace

void tprintf(FILE* fp, const char* format, ...) {
  if (fp == nullptr || format == nullptr) return;
  va_list args;
  va_start(args, format);
  if (keeping) {
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(kept, sizeof kept, format, copy);
    va_end(copy);
  }
  std::vfprintf(fp, format, args);
  va_end(args);
}

void fpout_close() {
  if (fpout == nullptr) return;
  std::fclose(fpout);
  fpout = nullptr;
}

void tkeep(bool on) {
  if (on) kept[0] = '\0';
  keeping = on;
}

const char* tkept() {
  return kept;
}
