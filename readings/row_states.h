// States of a row of wells as the program draws them, normalised over the
// row. Each wave function is the model's: the full row from the left wall
// with psi = 0 and dpsi/dx = 1 there, carried through the segments by the
// model's transfer matrices at the state's solved energy. It is divided by
// the square root of its integral of psi^2, and the integrals of the
// products of two states over each segment are kept, both from a composite
// Gauss-Legendre rule of its own (pieces of at most 0.05 nm), so that the
// run file's plot step plays no part.
#pragma once

#include <vector>

#include "readings/levels.h"

struct RowStates {
  int itype = -1;
  double xwid = 0;
  std::vector<double> xx;  // the segment boundaries from wall to wall
  std::vector<double> vv;  // each segment's potential
  std::vector<Level> levels;
  std::vector<double> scale;  // each state's 1 / sqrt(integral of the model's psi^2)
  // overlap[seg][n * levels.size() + m]: the integral of psi_n psi_m over
  // segment seg, for the normalised states.
  std::vector<std::vector<double>> overlap;

  int segments() const { return static_cast<int>(vv.size()); }
  int count() const { return static_cast<int>(levels.size()); }
  double overlap_of(int seg, int n, int m) const { return overlap[seg][n * count() + m]; }
};

// Wells are the odd segments of the full row, barriers and the half barriers
// at the walls the even ones.
constexpr int well_segment(int well) {
  return 2 * well + 1;
}
constexpr bool is_well_segment(int seg) {
  return seg % 2 == 1;
}

// The levels are states of itype's row at barrier width xwid, their
// energies solved. Worked out with the model set aside.
RowStates row_states(int itype, double xwid, const std::vector<Level>& levels);
// Each normalised state's psi at each of the positions xs (in nm, inside
// the row): [state][position].
std::vector<std::vector<double>> row_psi(const RowStates& states, const std::vector<double>& xs);
// Positions from wall to wall, per_cell equal steps a cell (well and barrier).
std::vector<double> row_grid(const RowStates& states, int per_cell);
// The centre of well `well` (0 the leftmost).
double well_centre(const RowStates& states, int well);
