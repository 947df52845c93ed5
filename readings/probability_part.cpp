/*
 * Solves the row's states once, then describes each by a density curve sampled on the grid and by
 * probabilities taken from the overlap integrals, which do not depend on the grid.
 */
#include "readings/exploration_parts.h"
#include "readings/probability.h"
#include "readings/row_states.h"

Json probability_part(int itype, double xwid, const std::vector<Level>& drawn) {
  const RowStates s = row_states(itype, xwid, drawn);
  const std::vector<double> xs = row_grid(s, kSamplesPerCell);
  const std::vector<std::vector<double>> psi = row_psi(s, xs);
  Json j = row_curves(s, xs);
  j["boundaries"] = s.xx;
  j["potential"] = s.vv;
  Json states = Json::array();
  for (int n = 0; n < s.count(); n++) {
    Json state = level_json(s.levels[n]);
    std::vector<double> density;
    for (double v : psi[n]) density.push_back(v * v);
    // Uses state n's own overlaps only, so wells and barriers add up to 1 within rounding.
    const Whereabouts w = state_whereabouts(s, n);
    state["density"] = chart_samples(density);
    state["wells"] = w.wells;
    state["barriers"] = w.barriers;
    states.push_back(std::move(state));
  }
  j["states"] = std::move(states);
  return j;
}
