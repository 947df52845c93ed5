// The trace log "vek.out", held as the C stream fpout. Trace lines are written
// with tprintf, which does nothing once the log is closed (fpout null).
#pragma once

#include <cstdio>

#include "shell/tprintf.h"

extern FILE* fpout;

void fpout_close();  // closes the log once; later trace writes do nothing

// While keeping is on, tprintf also keeps the text it last wrote (its first
// 255 characters): a reader that fails writes its trouble line last, so start-up
// can tell that line beyond the log. Turning keeping on forgets the kept text.
void tkeep(bool on);
const char* tkept();  // "" when nothing was kept
