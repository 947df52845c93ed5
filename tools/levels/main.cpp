// tunwel-levels: the eigen-energies of every state the views can ask for, at
// every width-bar position, from the run file twl.run in the working
// directory: the program's own energies, found by the untraced solver
// (levelsolve).
//
//   tunwel-levels [--pos P]... [--csv] [--bloch | --crystal]
//
// One header line, then one line "pos xwid itype band ist energy" per
// position and state, tab-separated (comma-separated with --csv); --bloch
// adds each level's "j k", its place k = j pi / (N d) in the crystal's band.
// --crystal writes the crystal's two lowest bands instead, one line
// "pos xwid band crystal_lo crystal_hi" per position and band. The load is
// traced to tunwel-levels.log; the solves write no trace. A log that cannot
// be written is told on standard error, and the status is then 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/levelsolve.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "model/widthbar.h"
#include "readings/crystal.h"
#include "tools/levels/runload.h"

static int usage() {
  std::fprintf(stderr,
               "usage: tunwel-levels [--pos P]... [--csv] [--bloch | --crystal]   (P from 0 to "
               "%d)\n",
               kBarMax);
  return 2;
}

// The crystal's two lowest bands at each position.
static void print_crystal(const std::vector<int>& positions, char sep) {
  std::printf("pos%cxwid%cband%ccrystal_lo%ccrystal_hi\n", sep, sep, sep, sep);
  for (int pos : positions) {
    const std::vector<CrystalBand> bands = crystal_bands(twlxwid(pos), kMaxBands);
    for (int k = 0; k < static_cast<int>(bands.size()); k++)
      std::printf("%d%c%.5f%c%d%c%.10f%c%.10f\n", pos, sep, twlxwid(pos), sep, k, sep, bands[k].lo,
                  sep, bands[k].hi);
  }
}

// Every state's level at each position, with its j and k when bloch is set.
static void print_levels(const std::vector<int>& positions, char sep, bool bloch) {
  std::printf("pos%cxwid%citype%cband%cist%cenergy", sep, sep, sep, sep, sep);
  if (bloch) std::printf("%cj%ck", sep, sep);
  std::printf("\n");
  for (int pos : positions) {
    const double xwid = twlxwid(pos);
    for (int t = 0; t < kMaxTypes; t++)
      for (int k = 0; k < kMaxBands; k++)
        for (int s = 0; s < kMaxStates; s++) {
          if (!twlasked(t, k, s)) continue;
          std::printf("%d%c%.5f%c%d%c%d%c%d%c%.10f", pos, sep, xwid, sep, t, sep, k, sep, s, sep,
                      levelsolve(t, k, s, xwid));
          const int j = bloch_j(t, k, s);
          if (bloch) std::printf("%c%d%c%.10f", sep, j, sep, bloch_k(t, j, xwid));
          std::printf("\n");
        }
  }
}

int main(int argc, char** argv) {
  std::vector<int> positions;
  char sep = '\t';
  bool bloch = false, crystal = false;
  for (int a = 1; a < argc; a++) {
    if (std::strcmp(argv[a], "--csv") == 0) {
      sep = ',';
    } else if (std::strcmp(argv[a], "--bloch") == 0) {
      bloch = true;
    } else if (std::strcmp(argv[a], "--crystal") == 0) {
      crystal = true;
    } else if (std::strcmp(argv[a], "--pos") == 0 && a + 1 < argc) {
      char* end;
      const long p = std::strtol(argv[++a], &end, 10);
      if (*argv[a] == '\0' || *end != '\0' || p < 0 || p > kBarMax) return usage();
      positions.push_back((int)p);
    } else {
      return usage();
    }
  }
  if (bloch && crystal) return usage();
  if (positions.empty())
    for (int p = 0; p <= kBarMax; p++) positions.push_back(p);

  if (!runload("tunwel-levels.log")) return 1;

  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  if (crystal)
    print_crystal(positions, sep);
  else
    print_levels(positions, sep, bloch);
  return runend();
}
