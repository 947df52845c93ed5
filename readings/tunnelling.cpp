#include "readings/tunnelling.h"

#include <cmath>

#include "model/wellmodel.h"
#include "readings/model_aside.h"

namespace {

// The band's levels as far as the solver's bisection can halve its bracket:
// at the run file's tolerance, two levels of a narrow band are not quite
// eigenstates, their overlap reaches 1e-6, and Psi's norm would then change
// in time by as much.
std::vector<Level> exact_band_levels(int itype, int band, double xwid) {
  ModelAside aside;
  wm.tol = 0;
  return band_levels(itype, band, xwid);
}

}  // namespace

Tunnelling start_in_well_one(int itype, int band, double xwid) {
  Tunnelling t;
  t.band = band;
  t.states = row_states(itype, xwid, exact_band_levels(itype, band, xwid));
  // row_psi is [state][position]: one position, each state's value its first.
  double sum = 0;
  std::vector<double> centre;
  for (const std::vector<double>& psi : row_psi(t.states, {well_centre(t.states, 0)})) {
    centre.push_back(psi[0]);
    sum += psi[0] * psi[0];
  }
  for (double v : centre) t.c.push_back(v / std::sqrt(sum));
  return t;
}

double beat_fs(const Tunnelling& t) {
  if (t.states.count() < 2) return 0;
  return kPlanckEvFs / (t.states.levels[1].energy - t.states.levels[0].energy);
}

std::vector<Whereabouts> tunnel_whereabouts(const Tunnelling& t, const std::vector<double>& times) {
  std::vector<Whereabouts> w;
  for (double time : times) w.push_back(whereabouts(t.states, t.c, time));
  return w;
}

std::vector<double> chart_times(const Tunnelling& t) {
  const double span = 2 * beat_fs(t);
  if (!(span > 0)) return {0.0};
  std::vector<double> times;
  for (int i = 0; i <= kChartTimes; i++) times.push_back(span * i / kChartTimes);
  return times;
}
