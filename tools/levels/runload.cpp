/*
 * Wraps a tool's run: runload opens the log before the reader traces into it, and runend closes it
 * before working out the exit status.
 */
#include "tools/levels/runload.h"

#include <cstdio>

#include "runfile/runfile.h"
#include "shell/tracelog.h"

bool runload(const char* logname) {
  if (!fpout_open(logname)) return false;  // told on standard error
  tkeep(true);
  const int loaded = vekbegvals();
  tkeep(false);
  if (loaded > 0) return true;
  std::fputs(tkept(), stderr);
  return false;
}

int runend() {
  fpout_close();
  const bool written = std::fflush(stdout) == 0;
  return written && !fpout_failed() ? 0 : 1;
}
