// twlreset: the Show psi and energy view with no row selected: the first
// twelve solved energies cleared, no well count, empty graphs.
#include "model/wellmodel.h"
#include "views/views.h"

namespace {
constexpr int kClearedLevels = 12;  // itype 0: band 0 states 0-7, band 1 states 0-3
}

void twlreset() {
  for (int i = 0; i < kClearedLevels; i++) wm.esol[0][i / kMaxStates][i % kMaxStates] = 0.0;
  wm.itype = -1;
  twlclrpl();
}
