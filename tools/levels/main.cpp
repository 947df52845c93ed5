// tunwel-levels: the eigen-energies of every state the views can ask for, at
// every width-bar position, from the run file twl.run in the working
// directory: the program's own energies, found by the untraced solver
// (levelsolve).
//
//   tunwel-levels [--pos P]... [--csv]
//
// One header line, then one line "pos xwid itype band ist energy" per
// position and state, tab-separated (comma-separated with --csv). The load
// is traced to tunwel-levels.log; the solves write no trace. A log that
// cannot be written is told on standard error, and the status is then 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/levelsolve.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "shell/tracelog.h"
#include "tools/levels/runload.h"
#include "views/twlscroll.h"

static int usage() {
  std::fprintf(stderr, "usage: tunwel-levels [--pos P]... [--csv]   (P from 0 to %d)\n", kBarMax);
  return 2;
}

int main(int argc, char** argv) {
  std::vector<int> positions;
  char sep = '\t';
  for (int a = 1; a < argc; a++) {
    if (std::strcmp(argv[a], "--csv") == 0) {
      sep = ',';
    } else if (std::strcmp(argv[a], "--pos") == 0 && a + 1 < argc) {
      char* end;
      const long p = std::strtol(argv[++a], &end, 10);
      if (*argv[a] == '\0' || *end != '\0' || p < 0 || p > kBarMax) return usage();
      positions.push_back((int)p);
    } else {
      return usage();
    }
  }
  if (positions.empty())
    for (int p = 0; p <= kBarMax; p++) positions.push_back(p);

  if (!runload("tunwel-levels.log")) return 1;

  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::printf("pos%cxwid%citype%cband%cist%cenergy\n", sep, sep, sep, sep, sep);
  for (int pos : positions) {
    const double xwid = twlxwid(pos);
    for (int t = 0; t < kMaxTypes; t++)
      for (int k = 0; k < kMaxBands; k++)
        for (int s = 0; s < kMaxStates; s++) {
          if (!twlasked(t, k, s)) continue;
          std::printf("%d%c%.5f%c%d%c%d%c%d%c%.10f\n", pos, sep, xwid, sep, t, sep, k, sep, s, sep,
                      levelsolve(t, k, s, xwid));
        }
  }
  fpout_close();
  const bool written = std::fflush(stdout) == 0;
  return written && !fpout_failed() ? 0 : 1;
}
