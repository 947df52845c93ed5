// Try energy: the trial energy and its end value yend, and the trial log of
// the shooting method. A trial is logged when the student lets go of a bar
// (its end-scroll notification), picks a number of wells, and when the view
// opens; the log belongs to one row, so a new number of wells or barrier
// width starts it afresh. Between neighbouring trials whose yend changes
// sign lies a level: the bracket, with the zero of the line through its two
// ends (the secant estimate). "check" reveals the levels the program solves
// for the row, beside the views; any change of the log hides them again.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "model/twlpysmp.h"
#include "model/wellmodel.h"
#include "readings/model_aside.h"
#include "readings/view_readings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kTrialColour = kStateColourBase;  // the view draws the trial in colour 3

struct Trial {
  double energy;
  double yend;
};

struct Bracket {
  Trial low, high;
  double estimate;
};

int itype;
int pos;
double xwid;
Trial now;
std::vector<Trial> log;  // in the order tried
int log_itype, log_pos;  // the row of the log
double log_xwid;
std::optional<Json> check;  // what "check" revealed for the log as it is

// yend as the view's driver computes it: the end value of the sampled wave
// function scaled to a largest magnitude of 1 (0 where the sampling fails).
double end_value() {
  ModelAside aside;
  twlsetxv2();
  vekmtprod();
  twlcyyp();
  PsiSamples s;
  return twlpysmp(&s) ? s.y[s.n - 1] / s.ymax : 0.0;
}

bool sign_change(const Trial& a, const Trial& b) {
  return a.yend * b.yend <= 0 && a.yend != b.yend;
}

// The brackets between trials next to each other in energy.
std::vector<Bracket> brackets() {
  std::vector<Trial> sorted = log;
  std::sort(sorted.begin(), sorted.end(),
            [](const Trial& a, const Trial& b) { return a.energy < b.energy; });
  std::vector<Bracket> found;
  for (std::size_t i = 1; i < sorted.size(); i++) {
    const Trial& a = sorted[i - 1];
    const Trial& b = sorted[i];
    if (a.energy == b.energy || !sign_change(a, b)) continue;
    found.push_back(Bracket{a, b, a.energy - a.yend * (b.energy - a.energy) / (b.yend - a.yend)});
  }
  return found;
}

void log_trial() {
  if (itype != log_itype || pos != log_pos) {
    log.clear();
    log_itype = itype;
    log_pos = pos;
    log_xwid = xwid;
  } else if (!log.empty() && log.back().energy == now.energy) {
    return;
  }
  log.push_back(now);
  check.reset();
}

void after(HWND dialog, const CWPRETSTRUCT& m) {
  if (m.message != WM_INITDIALOG && m.message != WM_HSCROLL && m.message != WM_COMMAND) return;
  itype = wm.itype;
  pos = bar_position(dialog, kTryeWidthBar);
  xwid = wm.xwid;
  now = Trial{wm.ee, end_value()};
  if (m.message == WM_INITDIALOG) {
    log.clear();
    log_itype = -1;
    check.reset();
  }
  if (m.message != WM_HSCROLL || LOWORD(m.wParam) == SB_ENDSCROLL) log_trial();
}

// The level nearest to energy among levels (which are not empty).
const Level& nearest(const std::vector<Level>& levels, double energy) {
  return *std::min_element(levels.begin(), levels.end(), [&](const Level& a, const Level& b) {
    return std::abs(a.energy - energy) < std::abs(b.energy - energy);
  });
}

// The level nearest to the latest trial, and the levels inside each bracket
// with the secant estimate's error against the nearest of them.
Json reveal() {
  const std::vector<Level> levels = row_levels(log_itype, log_xwid);
  Json j = {{"trial", nullptr}, {"brackets", Json::array()}};
  if (log.empty() || levels.empty()) return j;
  const Level& near = nearest(levels, log.back().energy);
  j["trial"] = Json{{"energy", log.back().energy},
                    {"level", level_json(near)},
                    {"error", log.back().energy - near.energy}};
  for (const Bracket& b : brackets()) {
    std::vector<Level> inside;
    for (const Level& l : levels)
      if (l.energy > b.low.energy && l.energy < b.high.energy) inside.push_back(l);
    Json in = Json::array();
    for (const Level& l : inside) in.push_back(level_json(l));
    Json error =
        inside.empty() ? Json(nullptr) : Json(b.estimate - nearest(inside, b.estimate).energy);
    j["brackets"].push_back(Json{{"low", b.low.energy},
                                 {"high", b.high.energy},
                                 {"estimate", b.estimate},
                                 {"levels", std::move(in)},
                                 {"error", std::move(error)}});
  }
  return j;
}

int command(const char* what) {
  if (std::strcmp(what, "clear-log") == 0) {
    log.clear();
    check.reset();
    return 1;
  }
  if (std::strcmp(what, "check") == 0) {
    check = reveal();
    return 1;
  }
  return 0;
}

Json trial_json(const Trial& t) {
  Json j;
  j["energy"] = t.energy;
  j["yend"] = t.yend;
  return j;
}

Json readings() {
  Json j = row_json(itype, pos, xwid);
  j["energy"] = now.energy;
  j["yend"] = now.yend;
  j["colour"] = colour_hex(kTrialColour);
  Json trials = Json::array();
  for (std::size_t i = 0; i < log.size(); i++) {
    Json t = trial_json(log[i]);
    t["sign_change"] = i > 0 && sign_change(log[i - 1], log[i]);
    trials.push_back(std::move(t));
  }
  Json found = Json::array();
  for (const Bracket& b : brackets()) {
    Json& f = found.emplace_back();
    f["low"] = trial_json(b.low);
    f["high"] = trial_json(b.high);
    f["estimate"] = b.estimate;
  }
  j["log"] = std::move(trials);
  j["brackets"] = std::move(found);
  j["check"] = check ? *check : Json(nullptr);
  return j;
}

}  // namespace

const ViewReadings kTryEnergyReadings{kTryeDialog, "try-energy", after, readings, command};
