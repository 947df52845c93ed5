/*
 * Works on one shared line buffer: next fills it, and scan parses whatever next read last.
 */
#include "runfile/rdline.h"

#include <cstdarg>

#include "shell/tprintf.h"

bool RdLine::next(const char* trouble, ...) {
  if (wtrdfil(fprun_, line_) == 0) return true;
  va_list args;
  va_start(args, trouble);
  vtprintf(fpout_, trouble, args);
  va_end(args);
  return false;
}

int RdLine::scan(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A blank line gives EOF (-1), not 0, so callers compare with the exact count.
  const int nread = std::vsscanf(line_, format, args);
  va_end(args);
  return nread;
}

int RdLine::trouble(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vtprintf(fpout_, format, args);
  va_end(args);
  return -1;
}
