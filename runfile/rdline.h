// The step that every reader of the run file repeats: read the next line,
// scan it, and write the section's trouble line when the file ends first or
// a value is missing or refused. The trouble lines stay the readers' own
// texts; each reader then reads as its sections, a few lines a line.
#pragma once

#include <cstdio>

#include "runfile/runfile.h"

class RdLine {
 public:
  RdLine(FILE* fprun, FILE* fpout) : fprun_(fprun), fpout_(fpout) {}

  // Reads the next line (wtrdfil). When the file has ended first, writes the
  // trouble line (a printf format and its arguments) and returns false.
  bool next(const char* trouble, ...) __attribute__((format(printf, 2, 3)));
  // Scans the line read with a scanf format: the count of values converted.
  int scan(const char* format, ...) __attribute__((format(scanf, 2, 3)));
  // Writes a trouble line and returns -1, the readers' failure.
  int trouble(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The trace log the trouble lines go to, for the readers' trace lines.
  FILE* log() const { return fpout_; }

 private:
  FILE* fprun_;
  FILE* fpout_;
  char line_[kLineBuf];
};
