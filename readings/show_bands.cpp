// Show energy bands: the twelve levels of six wells that the view has just
// solved, each band's lowest and highest level, its width, and the gap.
#include <algorithm>
#include <vector>

#include "model/wellmodel.h"
#include "readings/view_readings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kSixWells = 3;
constexpr int kStatesShown = 6;

int pos;
double xwid;
std::vector<Level> levels;  // band by band, state by state, as the view solves them

void after(HWND dialog, const CWPRETSTRUCT&) {
  pos = bar_position(dialog, kShowneWidthBar);
  xwid = wm.xwid;
  levels.clear();
  for (int k = 0; k < kMaxBands; k++)
    for (int s = 0; s < kStatesShown; s++)
      levels.push_back(Level{kSixWells, k, s, wm.esol[kSixWells][k][s]});
}

Json readings() {
  Json j = row_json(kSixWells, pos, xwid);
  Json shown = Json::array();
  for (const Level& l : levels) shown.push_back(level_json(l));
  Json bands = Json::array();
  double gap = 0;
  double highest_below = 0;
  for (int k = 0; k < kMaxBands; k++) {
    auto first = levels.begin() + k * kStatesShown;
    auto [lo, hi] =
        std::minmax_element(first, first + kStatesShown,
                            [](const Level& a, const Level& b) { return a.energy < b.energy; });
    Json& b = bands.emplace_back();
    b["band"] = k;
    b["lowest"] = lo->energy;
    b["highest"] = hi->energy;
    b["width"] = hi->energy - lo->energy;
    if (k == 1) gap = lo->energy - highest_below;
    highest_below = hi->energy;
  }
  j["levels"] = std::move(shown);
  j["bands"] = std::move(bands);
  j["gap"] = gap;
  return j;
}

}  // namespace

const ViewReadings kShowBandsReadings{kShowneDialog, "show-bands", after, readings, nullptr};
