// The energy bracket of the current state, interpolated in the barrier width
// from the run file's tables exactly as the eigen-energy solver uses it.
#pragma once

// A state's bracket at one width: the fractional width number dxwid, the
// lower width number iwint and the weight fac of the next one.
struct EnergyBracket {
  double el;
  double eu;
  double dxwid;
  int iwint;
  double fac;
};

// Requires itype, iband and ist inside the tables. Interpolation reads only
// tabulated widths: the lower node is limited to nint-2, so a width beyond
// either end of the table is extrapolated from its two outermost widths; a
// table of one width (or none) and a width number that is not finite use
// width 0 alone. Reads the run file's tables in wm, changes nothing, traces
// nothing.
EnergyBracket vekcbracket(int itype, int iband, int ist, double xwid);

// vekcbracket of the current state at wm.xwid, traced; stores dxwid.
// Returns the lower width number that the interpolation starts from.
int vekcint(double* el, double* eu);
