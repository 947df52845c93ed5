// Show psi and energy: the states drawn in the picture, with their colours
// and energies, and the envelopes over them. The picture is followed as the
// view draws it: a state button erases first unless "Save ee-psi" is checked
// and the number of wells stays; the width bar always erases and draws the
// chosen state alone; an envelope button draws the chosen state again, over
// the picture while "Save ee-psi" is checked; no state chosen, no picture.
#include <algorithm>
#include <vector>

#include "model/wellmodel.h"
#include "readings/view_readings.h"
#include "resources/resource_ids.h"
#include "views/views.h"

namespace {

int pos;
double xwid;
int band;   // the band radio buttons: 0 for the 1st band, 1 for the 2nd
bool save;  // "Save ee-psi"
std::vector<Level> drawn;
std::vector<int> envelopes;  // half-waves of the envelopes drawn

bool checked(HWND dialog, int id) {
  return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) != 0;
}

bool same(const Level& a, const Level& b) {
  return a.itype == b.itype && a.band == b.band && a.ist == b.ist && a.energy == b.energy;
}

// The chosen state as the view has just drawn it: both levels of one well
// are in band 0 of the model.
void draw(bool erase) {
  const int k = wm.itype == 0 ? 0 : wm.iband;
  const Level now{wm.itype, k, wm.ist, wm.esol[wm.itype][k][wm.ist]};
  if (erase) {
    drawn.clear();
    envelopes.clear();
  }
  if (std::none_of(drawn.begin(), drawn.end(), [&](const Level& l) { return same(l, now); }))
    drawn.push_back(now);
  if (ienv != 0 && std::find(envelopes.begin(), envelopes.end(), ienv) == envelopes.end())
    envelopes.push_back(ienv);
}

void after(HWND dialog, const CWPRETSTRUCT& m) {
  pos = bar_position(dialog, kShoweyWidthBar);
  xwid = wm.xwid;
  band = checked(dialog, kShoweySecondBand) ? 1 : 0;
  save = checked(dialog, kShoweySaveEePsi);
  if (m.message == WM_INITDIALOG || wm.itype == -1) {
    drawn.clear();
    envelopes.clear();
    return;
  }
  if (!m.lResult) return;  // left to the platform: nothing drawn
  if (m.message == WM_HSCROLL) {
    draw(true);
  } else if (m.message == WM_COMMAND) {
    const int id = LOWORD(m.wParam);
    if (id == kShoweyOneWell || (id >= kShoweyFirstState && id <= kShoweyLastState))
      draw(!save || drawn.empty() || drawn.back().itype != wm.itype);
    else if (id > kShoweyEnvelopeBase && id <= kShoweyEnvelopeBase + kShoweyEnvelopes)
      draw(!save);
  }
}

Json readings() {
  Json j = row_json(drawn.empty() ? -1 : drawn.back().itype, pos, xwid);
  j["band"] = band;
  j["save"] = save;
  Json states = Json::array();
  for (const Level& l : drawn) states.push_back(level_json(l));
  Json shown = Json::array();
  for (int n : envelopes) {
    Json& e = shown.emplace_back();
    e["half_waves"] = n;
    e["amplitude"] = envamp;
    e["colour"] = colour_hex(kEnvelopeColour);
  }
  j["states"] = std::move(states);
  j["envelopes"] = std::move(shown);
  return j;
}

}  // namespace

const ViewReadings kShowPsiReadings{kShoweyDialog, "show-psi", after, readings, nullptr};
