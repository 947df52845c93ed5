// The explorations' readings parts, each one JSON value (energies in eV,
// lengths in nm, times in fs). The curves' samples (positions, times, k
// and their values) are rounded to 6 decimals: they are drawn, and a drag
// step carries them.
#pragma once

#include <string>
#include <vector>

#include "readings/levels.h"
#include "readings/row_states.h"

constexpr int kSamplesPerCell = 24;  // the curves' steps a cell, well and barrier

// "probability": for the states drawn in itype's row at xwid, |psi|^2
// normalised over the row (1/nm) on a grid from wall to wall with the
// potential's outline, and the probability in each well and the barriers.
Json probability_part(int itype, double xwid, const std::vector<Level>& drawn);
// "tunnel": the electron started in well 1 of itype's row, band 0 or 1: the
// band's normalised states on the grid, their c and energies, hbar, the
// period for two wells, and the probability in each well and the barriers
// on the chart's times.
Json tunnel_part(int itype, int band, double xwid);
// "crystal": the infinite row at xwid: E(k) of the two lowest bands over
// 0 <= k <= pi/d, each band's edges beside the finite row's lowest and
// highest level, and the row's levels at their k = j pi / (N d).
Json crystal_part(int itype, double xwid);
// "crystal_fan": the crystal's two lowest bands at the fan chart's
// positions, solved once.
const std::string& crystal_fan_part();

// Values rounded to 6 decimals, as a JSON array.
Json chart_samples(const std::vector<double>& values);
// A row's "itype", "wells" and "xwid", and "x": the positions of its curves,
// which are kSamplesPerCell steps a cell from wall to wall.
Json row_curves(const RowStates& states, const std::vector<double>& xs);
