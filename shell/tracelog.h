// The trace log "vek.out", held as the C stream fpout. Trace lines are written
// with tprintf, which does nothing once the log is closed (fpout null).
#pragma once

#include <cstdio>

#include "shell/tprintf.h"

extern FILE* fpout;

void fpout_close();  // closes the log once; later trace writes do nothing
