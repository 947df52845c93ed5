// The eigen-energy solver for callers that write no trace (the readings, the
// tools, the benchmarks): the energy that vekce finds, within tol, in about a
// third of the evaluations and with each distinct segment's transcendentals
// computed once per trial energy.
#pragma once

// Like vekceat: sets the configuration to state (itype, iband, ist) at
// barrier width xwid, lays out its half row, stores the energy in esol and ee
// and returns it; the indices must lie inside the tables. Inside vekce's
// bracket, by regula falsi (the Illinois variant) to a thousandth of tol;
// writes no trace line. A bracket whose ends show no change of sign is left
// to vekce, so that its answer stays the program's.
double levelsolve(int itype, int iband, int ist, double xwid);
