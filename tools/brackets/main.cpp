// tunwel-brackets: writes the bracket section of the run file to standard
// output, generated from the physics and checked at every width-bar position.
//
//   tunwel-brackets [--nint N] [--xwid0 W] [--xwidint D]
//
// The widths must match line 5 of the run file (nint, xwid0, xwidint).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/wellmodel.h"
#include "tools/brackets/brackettable.h"

// An electron, lengths in nm and energies in eV: 1/sqrt(hbar^2/2m).
constexpr double kEfac = 5.1232;

int main(int argc, char** argv) {
  wm.efac = kEfac;
  wm.nint = 11;
  wm.xwid0 = 0.02;
  wm.xwidint = 0.008;
  for (int a = 1; a + 1 < argc; a += 2) {
    if (std::strcmp(argv[a], "--nint") == 0)
      wm.nint = std::atoi(argv[a + 1]);
    else if (std::strcmp(argv[a], "--xwid0") == 0)
      wm.xwid0 = std::atof(argv[a + 1]);
    else if (std::strcmp(argv[a], "--xwidint") == 0)
      wm.xwidint = std::atof(argv[a + 1]);
    else
      break;
  }
  if (argc % 2 == 0 || wm.nint < 2 || wm.nint > kMaxWidths || !(wm.xwidint > 0.0) ||
      !(wm.xwid0 > 0.0)) {
    std::fprintf(stderr, "usage: tunwel-brackets [--nint 2..20] [--xwid0 W>0] [--xwidint D>0]\n");
    return 2;
  }
  if (!fillbrackets()) {
    std::fprintf(stderr, "tunwel-brackets: a level could not be isolated\n");
    return 1;
  }
  if (!fixbrackets(stderr)) return 1;
  writebrackets(stdout);
  return 0;
}
