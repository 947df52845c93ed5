// The eigen-energy solver for callers that write no trace (the readings, the
// tools, the benchmarks): vekce's answer, to the last bit, in about half the
// evaluations, each distinct segment's transcendentals computed once per
// trial energy.
#pragma once

// Like vekceat: sets the configuration to state (itype, iband, ist) at
// barrier width xwid, lays out its half row, stores the energy in esol and ee
// and returns it; the indices must lie inside the tables. Writes no trace
// line. Regula falsi (the Illinois variant) closes in on the zero inside
// vekce's bracket; vekce's bisection is then replayed, each halving decided
// by that narrow bracket and, only for a midpoint close to the zero, by the
// program's own wall value. The answer is vekce's for a bracket that holds
// one zero, as the run file's brackets do; a bracket whose ends show no
// change of sign is left to vekce itself.
double levelsolve(int itype, int iband, int ist, double xwid);
