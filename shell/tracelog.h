// The trace log "vek.out", held as the C stream fpout. Trace lines are written
// with tprintf, which does nothing once the log is closed (fpout null).
#pragma once

#include <cstdio>

extern FILE* fpout;

void tprintf(FILE* fp, const char* format, ...) __attribute__((format(printf, 2, 3)));
void fpout_close();  // closes the log once; later trace writes do nothing
