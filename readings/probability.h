// Where the electron is: the probability of finding it in each well and
// inside the barriers, for a state of the row or a mixture of the row's
// states evolving in time.
#pragma once

#include <numbers>
#include <vector>

#include "readings/row_states.h"

constexpr double kHbarEvFs = 0.6582119569;  // the reduced Planck constant in eV fs
constexpr double kPlanckEvFs = 2 * std::numbers::pi * kHbarEvFs;  // h, in eV fs

struct Whereabouts {
  std::vector<double> wells;  // wells from the left
  double barriers = 0;        // the barriers and the half barriers at the walls together
};

// For Psi(x, t) = sum_n c[n] psi_n(x) exp(-i E_n t / hbar) over the states
// (c real, one for each state), at t in fs.
Whereabouts whereabouts(const RowStates& states, const std::vector<double>& c, double t_fs);
// For state n alone.
Whereabouts state_whereabouts(const RowStates& states, int n);
