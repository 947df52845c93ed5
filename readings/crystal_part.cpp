/*
 * Sets the infinite crystal's lowest bands beside the levels of a finite row, as JSON.
 * crystal_part works at one barrier width: it solves the row's levels and the crystal's bands,
 * pairs each band with the row's levels that belong to it, and places each level at its own k.
 * crystal_fan_part keeps the band edges alone, over the width bar's positions, and builds its text
 * once.
 */
#include <algorithm>
#include <numbers>

#include "model/wellstates.h"
#include "model/widthbar.h"
#include "readings/crystal.h"
#include "readings/exploration_parts.h"
#include "readings/fan_chart.h"

namespace {

constexpr int kCrystalBands = 2;  // as many as the views' bands
constexpr int kSteps = 32;        // of k across the zone

}  // namespace

Json crystal_part(int itype, double xwid) {
  const int wells = twlnwells(itype);
  const double d = cell_length(xwid);
  std::vector<double> ks;
  // Both ends are included: i = 0 gives k = 0 and i = 32 gives pi/d, so 33 samples.
  for (int i = 0; i <= kSteps; i++) ks.push_back(i * std::numbers::pi / (d * kSteps));
  const std::vector<Level> levels = row_levels(itype, xwid);
  Json j;
  j["itype"] = itype;
  j["wells"] = wells;
  j["xwid"] = xwid;
  j["cell"] = d;
  j["k"] = chart_samples(ks);
  Json bands = Json::array();
  const std::vector<CrystalBand> crystal = crystal_bands(xwid, kCrystalBands);
  for (int b = 0; b < static_cast<int>(crystal.size()); b++) {
    // The finite row's band b: its levels b N + 1 .. (b + 1) N.
    double lowest = 1e300, highest = -1e300;
    // The band comes from the level number, not from l.band: with 6 wells, levels 1 to 6 give 0
    // and 7 to 12 give 1. One well's second level has l.band 0 but number 2, so (2 - 1) / 1 puts
    // it in band 1, as needed here.
    for (const Level& l : levels)
      if ((level_number(itype, l.band, l.ist) - 1) / wells == b) {
        lowest = std::min(lowest, l.energy);
        highest = std::max(highest, l.energy);
      }
    Json& band = bands.emplace_back();
    band["band"] = b;
    band["crystal_lo"] = crystal[b].lo;
    band["crystal_hi"] = crystal[b].hi;
    band["crystal_width"] = crystal[b].hi - crystal[b].lo;
    band["row_lowest"] = lowest;
    band["row_highest"] = highest;
    band["row_width"] = highest - lowest;
    band["energy"] = chart_samples(crystal_energies(xwid, b, crystal[b], ks));
  }
  j["bands"] = std::move(bands);
  Json at_k = Json::array();
  for (const Level& l : levels) {
    Json level = level_json(l);
    const int jj = bloch_j(itype, l.band, l.ist);
    level["j"] = jj;
    level["k"] = bloch_k(itype, jj, xwid);
    at_k.push_back(std::move(level));
  }
  j["levels"] = std::move(at_k);
  return j;
}

const std::string& crystal_fan_part() {
  // The lambda runs on the first call only, so the run file's parameters must be in place by then;
  // later changes would not show.
  static const std::string part = [] {
    Json pos = Json::array();
    Json xwid = Json::array();
    std::vector<Json> lo(kCrystalBands, Json::array()), hi(kCrystalBands, Json::array());
    for (int p = 0; p <= kBarMax; p += kFanStep) {
      pos.push_back(p);
      xwid.push_back(twlxwid(p));
      const std::vector<CrystalBand> bands = crystal_bands(twlxwid(p), kCrystalBands);
      // A run file's efac may put a band beyond the scan: null there.
      for (int b = 0; b < kCrystalBands; b++) {
        // Each position adds one entry to every array, null included, so that index i means the
        // same width in all of them.
        const bool found = b < static_cast<int>(bands.size());
        lo[b].push_back(found ? Json(bands[b].lo) : Json(nullptr));
        hi[b].push_back(found ? Json(bands[b].hi) : Json(nullptr));
      }
    }
    Json bands = Json::array();
    for (int b = 0; b < kCrystalBands; b++)
      bands.push_back(Json{{"band", b}, {"crystal_lo", lo[b]}, {"crystal_hi", hi[b]}});
    return Json{{"pos", std::move(pos)}, {"xwid", std::move(xwid)}, {"bands", std::move(bands)}}
        .dump();
  }();
  return part;
}
