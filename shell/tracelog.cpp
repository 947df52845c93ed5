#include "shell/tracelog.h"

#include <cstdarg>

FILE* fpout = nullptr;

void tprintf(FILE* fp, const char* format, ...) {
  if (fp == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(fp, format, args);
  va_end(args);
}

void fpout_close() {
  if (fpout == nullptr) return;
  std::fclose(fpout);
  fpout = nullptr;
}
