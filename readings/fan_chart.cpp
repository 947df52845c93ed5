/*
 * Solves the levels of one row of wells across the width bar and keeps the JSON text for each
 * itype. fan_chart calls solve_chart only for an itype not yet in its map; later calls return the
 * stored text.
 */
#include "readings/fan_chart.h"

#include <map>

#include "model/levelsolve.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "model/widthbar.h"
#include "readings/model_aside.h"

namespace {

Json solve_chart(int itype) {
  ModelAside aside;
  Json pos = Json::array();
  Json xwid = Json::array();
  for (int p = 0; p <= kBarMax; p += kFanStep) {
    pos.push_back(p);
    xwid.push_back(twlxwid(p));
  }
  Json states = Json::array();
  for (int k = 0; k < kMaxBands; k++)
    for (int s = 0; s < kMaxStates; s++) {
      if (!twlasked(itype, k, s)) continue;
      Json energy = Json::array();
      // Must step exactly as the loop above, so that energy[i] belongs to pos[i]: 101 entries,
      // index 3 being position 30.
      for (int p = 0; p <= kBarMax; p += kFanStep)
        energy.push_back(levels_digits(levelsolve(itype, k, s, twlxwid(p))));
      Json state = level_json(Level{itype, k, s, 0.0});
      // Replaces the 0.0 placeholder with the whole curve.
      state["energy"] = std::move(energy);
      states.push_back(std::move(state));
    }
  return Json{{"itype", itype},
              {"wells", twlnwells(itype)},
              {"pos", std::move(pos)},
              {"xwid", std::move(xwid)},
              {"states", std::move(states)}};
}

}  // namespace

const std::string& fan_chart(int itype) {
  static std::map<int, std::string> charts;
  auto it = charts.find(itype);
  // Map entries stay where they are when others are added, so references returned earlier remain
  // valid.
  if (it == charts.end()) it = charts.emplace(itype, solve_chart(itype).dump()).first;
  return it->second;
}
