// Tunnelling in time: the electron started in well 1 of a row, as the
// projection onto one band's states of a point at the centre of well 1,
//   Psi(x, 0) = sum_n c_n psi_n(x),  c_n = psi_n(x_c) / sqrt(sum_m psi_m(x_c)^2),
// which evolves exactly as Psi(x, t) = sum_n c_n psi_n(x) exp(-i E_n t / hbar).
#pragma once

#include <vector>

#include "readings/probability.h"
#include "readings/row_states.h"

struct Tunnelling {
  int band = 0;      // 0 the lower
  RowStates states;  // the band's normalised states, lowest first
  std::vector<double> c;
};

// For band 0 or 1 of itype's row at barrier width xwid, solved beside the
// views by the program's solver to the last bit of its bisection.
Tunnelling start_in_well_one(int itype, int band, double xwid);
// h / (E_2 - E_1) of the band's two lowest states: for two wells the period
// after which Psi is back in well 1, for more the slowest beat; 0 for one
// state, which does not move.
double beat_fs(const Tunnelling& t);
// The probability in each well and the barriers at each time (fs).
std::vector<Whereabouts> tunnel_whereabouts(const Tunnelling& t, const std::vector<double>& times);
// The chart's times: two beats in kChartTimes equal steps (only 0 for one state).
constexpr int kChartTimes = 120;
std::vector<double> chart_times(const Tunnelling& t);
