// Independent references for the model's levels, written from the physics
// without the model's own routines: the closed-form single well and a
// node-counting Runge-Kutta integration of the full row.
#pragma once

#include <vector>

constexpr double kRefEfac = 5.1232;
constexpr double kRefWell = 0.2;
constexpr double kRefBarrier = 40.0;

// psi at the right hard wall of one well (width 0.2) between half barriers
// of width xwid/2, from the matching conditions at the well's edge: the
// symmetric solution cos(k x), the antisymmetric one sin(k x)/k, joined to
// the solution of the barrier that vanishes at the wall. Zero at a level.
double onewellwall(bool symmetric, double e, double xwid, double efac = kRefEfac);

// Levels 0..count-1 of the symmetric (or antisymmetric) solutions of one
// well, found by a fine scan for sign changes and bisection.
std::vector<double> onewelllevels(bool symmetric, int count, double xwid, double efac = kRefEfac);

// A row of wells and barriers: segment boundaries and potentials.
struct RefRow {
  std::vector<double> x;  // x[0] = 0, x.back() = right wall
  std::vector<double> v;  // potential of segment i, x[i] to x[i+1]
};

// nwells wells of width 0.2 at potential 0, barriers xwid of potential 40,
// half barriers at both ends.
RefRow refrow(int nwells, double xwid);

// Integrates psi'' = efac^2 (V - E) psi across the row from psi = 0,
// psi' = 1 at the left wall, with classic fourth-order Runge-Kutta steps of
// at most a phase step kh = dphase per step, aligned with the segment
// boundaries. Returns the number of zeros of psi on (0, L]: by the
// oscillation theorem the number of levels <= e.
int refnodes(const RefRow& row, double e, double dphase, double efac = kRefEfac);

// psi at the right wall from the same integration.
double refwall(const RefRow& row, double e, double dphase, double efac = kRefEfac);

// Level m (0 = lowest) of the row, by bisection on the node count.
double reflevel(const RefRow& row, int m, double dphase, double efac = kRefEfac);
