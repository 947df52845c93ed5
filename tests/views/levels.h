// An independent reference for the bound levels of a row of square wells:
// the wave function is integrated with fourth-order Runge-Kutta steps inside
// each segment, and levels are found by counting its nodes.
#pragma once

#include <vector>

struct Row {
  int wells;    // 1, 2, 4, 6 or 8
  double xwid;  // barrier width; half of it closes each end before the hard wall
  double efac;  // wave number per sqrt(energy difference)
};

// psi at the right wall for psi = 0, dpsi/dx = 1 at the left wall, at energy e.
double right_wall_psi(const Row& row, double e);
// The lowest n levels, in increasing order, to within tol.
std::vector<double> lowest_levels(const Row& row, int n, double tol = 1e-9);
