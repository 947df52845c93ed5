#include "tools/levels/runload.h"

#include <cstdio>

#include "runfile/runfile.h"
#include "shell/tracelog.h"

bool runload(const char* logname) {
  fpout = std::fopen(logname, "w");
  if (fpout == nullptr) {
    std::fprintf(stderr, "cannot create %s\n", logname);
    return false;
  }
  tkeep(true);
  const int loaded = vekbegvals();
  tkeep(false);
  if (loaded > 0) return true;
  std::fputs(tkept(), stderr);
  return false;
}
