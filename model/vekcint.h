// The energy bracket of the current state, interpolated in the barrier width
// from the run file's tables exactly as the eigen-energy solver uses it.
#pragma once

// Requires itype, iband and ist inside the tables. Stores dxwid, the
// fractional width number of xwid. Interpolation reads only tabulated widths:
// the lower node is limited to nint-2, so a width beyond either end of the
// table is extrapolated from its two outermost widths; a table of one width
// (or none) and a width number that is not finite use width 0 alone.
// Returns the lower width number that the interpolation starts from.
int vekcint(double* el, double* eu);
