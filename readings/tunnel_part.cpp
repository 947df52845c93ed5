/*
 * Starts the electron in well 1 and writes two sets of curves from that one solution: each state's
 * psi along the row, and the probability in each well and in the barriers over time.
 */
#include "model/wellstates.h"
#include "readings/exploration_parts.h"
#include "readings/tunnelling.h"

Json tunnel_part(int itype, int band, double xwid) {
  const Tunnelling t = start_in_well_one(itype, band, xwid);
  const RowStates& s = t.states;
  const std::vector<double> xs = row_grid(s, kSamplesPerCell);
  const std::vector<std::vector<double>> psi = row_psi(s, xs);
  Json j = row_curves(s, xs);
  j["band"] = band;
  j["hbar"] = kHbarEvFs;
  // Null unless there are two states: one state has no beat, and with more a single beat need not
  // bring Psi back.
  j["period"] = s.count() == 2 ? Json(beat_fs(t)) : Json(nullptr);
  Json states = Json::array();
  for (int n = 0; n < s.count(); n++) {
    Json state = level_json(s.levels[n]);
    state["c"] = t.c[n];
    state["psi"] = chart_samples(psi[n]);
    states.push_back(std::move(state));
  }
  j["states"] = std::move(states);
  const std::vector<double> times = chart_times(t);
  std::vector<std::vector<double>> wells(twlnwells(itype));
  std::vector<double> barriers;
  // Results come time by time; they are regrouped into one curve for each well.
  for (const Whereabouts& w : tunnel_whereabouts(t, times)) {
    for (std::size_t i = 0; i < wells.size(); i++) wells[i].push_back(w.wells[i]);
    barriers.push_back(w.barriers);
  }
  j["times"] = chart_samples(times);
  Json in_wells = Json::array();
  for (const std::vector<double>& w : wells) in_wells.push_back(chart_samples(w));
  j["in_wells"] = std::move(in_wells);
  j["in_barriers"] = chart_samples(barriers);
  return j;
}
