// The Show energy bands driver: the six-well potential and the twelve
// levels of its first two bands as lines across the row, in the bands graph.
#include "model/wellmodel.h"
#include "views/twlgraphs.h"
#include "views/views.h"

void twlrshowne() {
  wm.itype = 3;
  twlsetxv2();
  twlpvvvsx(1, kBandGraph, 0);
  // The loop runs on the model's own indices, which end at iband 2, ist 6.
  for (wm.iband = 0; wm.iband < 2; wm.iband++) {
    for (wm.ist = 0; wm.ist < 6; wm.ist++) {
      vekce();      // leaves the half row behind
      twlsetxv2();  // so the line spans the full row
      twlpevsx(2, kBandGraph, wm.ist + 3);
    }
  }
}
