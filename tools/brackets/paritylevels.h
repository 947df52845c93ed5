// The levels of one parity of the current half row (itype, xwid in wm),
// found from the model's own transfer matrices by counting nodes.
#pragma once

// Number of zeros of psi on (0, L] of the half row at energy e, starting from
// the centre with (1, 0) for parity 0 (symmetric) or (0, 1) for parity 1. By
// the oscillation theorem it is the number of that parity's levels <= e.
int halfnodes(int parity, double e);

// psi at the right wall of the half row at energy e for the parity.
double halfwall(int parity, double e);

// Level number j (0 = lowest) of the parity, isolated by bisection on the node
// count to within 1e-12 and checked for a sign change of the wall value.
// Returns false when the count and the wall value disagree.
bool paritylevel(int parity, int j, double* level);
