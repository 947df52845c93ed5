// The readings of Try energy through a scripted exercise on six wells at
// barrier width 0.05 nm: the trial log with each trial's yend as the view
// writes it, the brackets where yend changes sign, their secant estimates,
// and "check", which names the level inside each bracket.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/levels.h"
#include "tests/views/readings_checks.h"
#include "tests/views/view_checks.h"

namespace {

using nlohmann::json;

constexpr int kPos = 375;  // 0.05 nm
const Row kSixWells{6, 0.05, 5.1232};

std::vector<double> energies(const json& list) {
  std::vector<double> e;
  for (const json& t : list) e.push_back(t["energy"]);
  return e;
}

// yend as the view writes it for the last drawing at this energy (the
// message line of graph 1, traced at level 1).
std::string traced_yend(const std::string& log, double energy) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "Energy=%7.3f", energy);
  std::string yend;
  for (const std::string& line : lines_starting(log, " grpmsg message= yend="))
    if (line.find(shown) != std::string::npos) yend = line.substr(line.find("yend=") + 5);
  return yend.substr(0, yend.find(' '));
}

std::string six(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

TEST(TryEnergyReadings, ALoggedExerciseGivesItsBracketsEstimatesAndCheck) {
  const std::string set = "scroll 70 endscroll\n";
  const std::string script =
      "menu 141\nreadings open.json\n"
      "click 416\ndrag 72 375\nreadings row.json\n"
      "scroll 70 thumbposition 40\n" +
      set + "scroll 70 thumbposition 50\n" + set +
      "readings two_levels.json\n"
      "scroll 70 thumbposition 46\n" +
      set +
      "readings split.json\n"
      "panel check\nreadings checked.json\n"
      "scroll 71 thumbposition 750\nreadings moving.json\n"
      "scroll 71 endscroll\nreadings moved.json\n"
      "panel clear-log\nreadings cleared.json\n"
      // A tight bracket around e1 (4.4856): 4.484 and 4.486.
      "scroll 70 thumbposition 44\n" +
      set +
      "scroll 71 thumbposition 542\nscroll 71 endscroll\n"
      "scroll 71 thumbposition 543\nscroll 71 endscroll\npanel check\nreadings tight.json\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = levels_at(run.path(), {kPos});
  const std::vector<double> reference = lowest_levels(kSixWells, 2);

  const json open = read_readings(run, "open.json")["view"];
  EXPECT_EQ(open["kind"], "try-energy");
  EXPECT_EQ(open["wells"], 1);
  EXPECT_EQ(energies(open["log"]), std::vector<double>{3.2});
  EXPECT_TRUE(open["check"].is_null());

  // Another number of wells, another width: the log starts again.
  const json row = read_readings(run, "row.json")["view"];
  EXPECT_EQ(row["wells"], 6);
  EXPECT_EQ(row["pos"], kPos);
  EXPECT_EQ(energies(row["log"]), std::vector<double>{3.2});

  // 4.0 and 5.0 have two levels between them: yend has the same sign.
  const json two = read_readings(run, "two_levels.json")["view"];
  EXPECT_EQ(energies(two["log"]), (std::vector<double>{3.2, 4.0, 5.0}));
  EXPECT_EQ(two["brackets"].size(), 0u);
  for (const json& t : two["log"]) {
    EXPECT_EQ(six(t["yend"]), traced_yend(r.log, t["energy"])) << t["energy"];
    EXPECT_EQ(t["sign_change"], false);
  }

  // 4.6 lies between e1 and e2: two brackets, in order of energy.
  const json split = read_readings(run, "split.json")["view"];
  ASSERT_EQ(energies(split["log"]), (std::vector<double>{3.2, 4.0, 5.0, 4.6}));
  EXPECT_EQ(split["log"][3]["sign_change"], true);
  ASSERT_EQ(split["brackets"].size(), 2u);
  for (int k = 0; k < 2; k++) {
    const json& b = split["brackets"][k];
    const double lo = b["low"]["energy"], hi = b["high"]["energy"];
    const double ylo = b["low"]["yend"], yhi = b["high"]["yend"];
    EXPECT_EQ(lo, k == 0 ? 4.0 : 4.6);
    EXPECT_EQ(hi, k == 0 ? 4.6 : 5.0);
    EXPECT_LT(ylo * yhi, 0);
    EXPECT_LT(reference[k], hi);
    EXPECT_GT(reference[k], lo);
    // The zero of the line through the bracket's ends.
    EXPECT_NEAR(b["estimate"].get<double>(), lo - ylo * (hi - lo) / (yhi - ylo), 1e-12);
  }
  EXPECT_TRUE(split["check"].is_null()) << "hidden until asked";

  const json checked = read_readings(run, "checked.json")["view"]["check"];
  ASSERT_FALSE(checked.is_null());
  EXPECT_EQ(checked["trial"]["level"]["label"], "e1");  // 4.6 is nearer e1 than e2
  for (int k = 0; k < 2; k++) {
    const json& b = checked["brackets"][k];
    ASSERT_EQ(b["levels"].size(), 1u);
    const json& level = b["levels"][0];
    EXPECT_EQ(level["label"], k == 0 ? "e1" : "e2");
    EXPECT_EQ(levels_digits(level["energy"]), rows.at({kPos, 3, 0, k}));
    EXPECT_NEAR(b["error"].get<double>(),
                b["estimate"].get<double>() - level["energy"].get<double>(), 1e-12);
  }

  // While a bar moves, the reading follows but the log waits for the bar to be let go.
  const json moving = read_readings(run, "moving.json")["view"];
  EXPECT_DOUBLE_EQ(moving["energy"].get<double>(), 5.1);
  EXPECT_EQ(moving["log"].size(), 4u);
  EXPECT_FALSE(moving["check"].is_null());
  const json moved = read_readings(run, "moved.json")["view"];
  EXPECT_EQ(moved["log"].size(), 5u);
  EXPECT_TRUE(moved["check"].is_null()) << "a new trial hides the check";
  EXPECT_EQ(six(moved["yend"]), traced_yend(r.log, 5.1));

  const json cleared = read_readings(run, "cleared.json")["view"];
  EXPECT_EQ(cleared["log"].size(), 0u);
  EXPECT_EQ(cleared["brackets"].size(), 0u);

  // One fine step around e1: the secant estimate is within 1e-4 of the level.
  const json tight = read_readings(run, "tight.json")["view"];
  ASSERT_EQ(tight["brackets"].size(), 1u);
  const json& b = tight["brackets"][0];
  EXPECT_NEAR(b["low"]["energy"].get<double>(), 4.484, 1e-12);
  EXPECT_NEAR(b["high"]["energy"].get<double>(), 4.486, 1e-12);
  EXPECT_NEAR(b["estimate"].get<double>(), reference[0], 1e-4);
  const json& c = tight["check"]["brackets"][0];
  EXPECT_EQ(c["levels"][0]["label"], "e1");
  EXPECT_LT(std::abs(c["error"].get<double>()), 1e-4);
}

TEST(TryEnergyReadings, CommandsAreRefusedOutsideTryEnergy) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r = twtest::run_script(run.path(), "menu 161\npanel check\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the readings take no such command: panel check"), std::string::npos)
      << r.err;
  r = twtest::run_script(run.path(), "menu 141\npanel shout\n");
  EXPECT_EQ(r.status, 2);
  r = run_without_readings(run.path(), "menu 141\npanel check\n");
  EXPECT_NE(r.err.find("nothing takes readings commands"), std::string::npos) << r.err;
}

}  // namespace
