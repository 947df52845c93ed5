// The readings of Show energy bands and Show psi and energy, through
// headless scripts: every energy equals tunwel-levels's row for the same
// width-bar position and state, digit for digit; the band edges, widths and
// gap follow from those rows; colours are the run file's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/widthbar.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/levels.h"
#include "tests/views/readings_checks.h"
#include "tests/views/view_checks.h"

namespace {

using nlohmann::json;

std::string hex(COLORREF c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

TEST(ShowBandsReadings, LevelsEdgesWidthsAndGapAreTunwelLevelsRowsAtEveryWidth) {
  const std::vector<int> positions = {0, 124, 375, 690, 1000};
  std::string script = "menu 161\n";
  for (int p : positions)
    script += "scroll 70 thumbposition " + std::to_string(p) + "\nreadings b" + std::to_string(p) +
              ".json\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = levels_at(run.path(), positions);
  const Graphs g = load_graphs(run.path());

  for (int p : positions) {
    SCOPED_TRACE("position " + std::to_string(p));
    const json v = read_readings(run, "b" + std::to_string(p) + ".json")["view"];
    EXPECT_EQ(v["kind"], "show-bands");
    EXPECT_EQ(v["open"], true);
    EXPECT_EQ(v["wells"], 6);
    EXPECT_EQ(v["pos"], p);
    EXPECT_DOUBLE_EQ(v["xwid"].get<double>(), twlxwid(p));
    ASSERT_EQ(v["levels"].size(), 12u);
    double edge[2][2] = {{1e9, -1e9}, {1e9, -1e9}};  // lowest, highest by band
    for (int i = 0; i < 12; i++) {
      const json& l = v["levels"][i];
      const int band = i / 6, ist = i % 6;
      EXPECT_EQ(l["band"], band);
      EXPECT_EQ(l["ist"], ist);
      EXPECT_EQ(l["label"], "e" + std::to_string(i + 1));
      EXPECT_EQ(l["colour"], hex(g.colour(ist + 3)));
      const std::string& expected = rows.at({p, 3, band, ist});
      EXPECT_EQ(levels_digits(l["energy"]), expected) << l["label"];
      edge[band][0] = std::min(edge[band][0], std::stod(expected));
      edge[band][1] = std::max(edge[band][1], std::stod(expected));
    }
    ASSERT_EQ(v["bands"].size(), 2u);
    for (int band = 0; band < 2; band++) {
      const json& b = v["bands"][band];
      EXPECT_EQ(levels_digits(b["lowest"]), levels_digits(edge[band][0]));
      EXPECT_EQ(levels_digits(b["highest"]), levels_digits(edge[band][1]));
      // A difference of two rows, each rounded to 10 decimals.
      EXPECT_NEAR(b["width"].get<double>(), edge[band][1] - edge[band][0], 1.1e-10);
    }
    EXPECT_NEAR(v["gap"].get<double>(), edge[1][0] - edge[0][1], 1.1e-10);
    EXPECT_EQ(read_readings(run, "b" + std::to_string(p) + ".json")["fan"]["itype"], 3);
  }
}

// One drawn state as the test expects it: itype, model band and state.
struct Drawn {
  int itype, band, ist;
};

struct PsiStep {
  const char* lines;  // script lines, then the readings are written
  int pos;            // the width bar's position
  std::vector<Drawn> states;
  std::vector<int> envelopes;
};

TEST(ShowPsiReadings, TheStatesAndEnvelopesOfThePictureWithTheirEnergiesAndColours) {
  const std::vector<PsiStep> steps = {
      {"", 124, {}, {}},
      {"scroll 70 thumbposition 250\nclick 519\n", 250, {{3, 0, 0}}, {}},
      {"click 520\n", 250, {{3, 0, 1}}, {}},  // without "Save ee-psi" a state replaces
      {"click 710\nclick 521\nclick 803\n", 250, {{3, 0, 1}, {3, 0, 2}}, {3}},
      {"click 803\nclick 524\n", 250, {{3, 0, 1}, {3, 0, 2}, {3, 0, 5}}, {3}},  // stays drawn
      {"scroll 70 thumbposition 375\n", 375, {{3, 0, 5}}, {}},  // a new width: the state alone
      {"click 541\nclick 526\n", 375, {{4, 1, 1}}, {}},         // a band clears; 8 wells, e10
      {"click 502\n", 375, {{0, 0, 1}}, {}},                    // one well's e2: band 0, state 1
      {"click 806\n", 375, {{0, 0, 1}}, {6}},
      {"click 501\n", 375, {}, {}},  // Clear
  };
  std::string script = "menu 151\n";
  for (std::size_t i = 0; i < steps.size(); i++)
    script += std::string(steps[i].lines) + "readings p" + std::to_string(i) + ".json\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = levels_at(run.path(), {250, 375});
  const Graphs g = load_graphs(run.path());

  for (std::size_t i = 0; i < steps.size(); i++) {
    const PsiStep& step = steps[i];
    SCOPED_TRACE("after step " + std::to_string(i) + ": " + step.lines);
    const json doc = read_readings(run, "p" + std::to_string(i) + ".json");
    const json& v = doc["view"];
    EXPECT_EQ(v["kind"], "show-psi");
    EXPECT_EQ(v["pos"], step.pos);
    ASSERT_EQ(v["states"].size(), step.states.size());
    for (std::size_t k = 0; k < step.states.size(); k++) {
      const Drawn& d = step.states[k];
      const json& s = v["states"][k];
      EXPECT_EQ(s["itype"], d.itype);
      EXPECT_EQ(s["band"], d.band);
      EXPECT_EQ(s["ist"], d.ist);
      EXPECT_EQ(s["colour"], hex(g.colour(d.ist + 3)));
      EXPECT_EQ(levels_digits(s["energy"]), rows.at({step.pos, d.itype, d.band, d.ist}));
    }
    ASSERT_EQ(v["envelopes"].size(), step.envelopes.size());
    for (std::size_t k = 0; k < step.envelopes.size(); k++) {
      EXPECT_EQ(v["envelopes"][k]["half_waves"], step.envelopes[k]);
      EXPECT_EQ(v["envelopes"][k]["colour"], hex(g.colour(12)));
    }
    // The fan chart is that of the wells drawn, and there is none without a picture.
    if (step.states.empty())
      EXPECT_TRUE(doc["fan"].is_null());
    else
      EXPECT_EQ(doc["fan"]["itype"], step.states.back().itype);
  }
  EXPECT_EQ(read_readings(run, "p7.json")["view"]["states"][0]["label"], "e2");
  EXPECT_EQ(read_readings(run, "p6.json")["view"]["states"][0]["label"], "e10");
  EXPECT_EQ(read_readings(run, "p6.json")["view"]["band"], 1);
}

TEST(ShowPsiReadings, TheOpeningWidthIsTheViewsOwnNotTheBarPositions) {
  // The bar opens at 124 but the width is 0.03 (position 124 is 0.02992).
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r =
      twtest::run_script(run.path(), "menu 151\nclick 511\nclick 512\nreadings r.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json v = read_readings(run, "r.json")["view"];
  EXPECT_EQ(v["pos"], 124);
  EXPECT_DOUBLE_EQ(v["xwid"].get<double>(), 0.03);
  const std::vector<double> reference = lowest_levels(Row{2, 0.03, 5.1232}, 2);
  EXPECT_NEAR(v["states"][0]["energy"].get<double>(), reference[1], 1e-4);
}

}  // namespace
