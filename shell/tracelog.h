// The trace log "vek.out", held as the C stream fpout. Trace lines are written
// with tprintf, which does nothing once the log is closed (fpout null).
#pragma once

#include <cstdio>

#include "shell/tprintf.h"

extern FILE* fpout;

// Creates the log file `name` as fpout; false when it cannot, with the reason
// told on standard error. Every write, flush and close of this log is
// checked from then on.
bool fpout_open(const char* name);
// Flushes what start-up wrote and makes every later trace line reach the file
// as it is written.
void fpout_unbuffer();
void fpout_close();  // closes the log once; later trace writes do nothing
// Whether the log failed: it could not be created, or a write, flush or close
// of it failed. The first failure is told on standard error with its reason
// (tell_fault.h); the program goes on, its log cut.
bool fpout_failed();

// While keeping is on, tprintf also keeps the text it last wrote (its first
// 255 characters): a reader that fails writes its trouble line last, so start-up
// can tell that line beyond the log. Turning keeping on forgets the kept text.
void tkeep(bool on);
const char* tkept();  // "" when nothing was kept
