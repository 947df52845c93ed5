/*
 * Gives the curve parts their common JSON: the row's members and its sample positions, rounded.
 */
#include <cmath>

#include "model/wellstates.h"
#include "readings/exploration_parts.h"

Json chart_samples(const std::vector<double>& values) {
  Json samples = Json::array();
  // Six decimals are kept: 0.12345678 becomes 0.123457.
  for (double v : values) samples.push_back(std::nearbyint(v * 1e6) / 1e6);
  return samples;
}

Json row_curves(const RowStates& s, const std::vector<double>& xs) {
  Json j;
  j["itype"] = s.itype;
  j["wells"] = twlnwells(s.itype);
  j["xwid"] = s.xwid;
  j["x"] = chart_samples(xs);
  return j;
}
