// Writing one trace line to a given stream. The graph library and the graph
// definitions reader are handed the log as an argument and include only this,
// not the log itself (shell/tracelog.h).
#pragma once

#include <cstdarg>
#include <cstdio>

// Does nothing when fp is null (the log closed), or without a format.
void tprintf(FILE* fp, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same with the arguments as a va_list, for the readers' own trouble writers.
void vtprintf(FILE* fp, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
