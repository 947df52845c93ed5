#include "shell/tracelog.h"

#include <cstdarg>

FILE* fpout = nullptr;

namespace {
bool keeping = false;
char kept[256];
}  // namespace

void vtprintf(FILE* fp, const char* format, va_list args) {
  if (fp == nullptr || format == nullptr) return;
  if (keeping) {
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(kept, sizeof kept, format, copy);
    va_end(copy);
  }
  std::vfprintf(fp, format, args);
}

void tprintf(FILE* fp, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vtprintf(fp, format, args);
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
