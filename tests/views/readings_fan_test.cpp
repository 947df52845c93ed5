// The fan chart of the readings: for every number of wells, the levels of
// each state at the chart's width-bar positions equal tunwel-levels's rows;
// and producing the readings changes neither the trace log nor the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/widthbar.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/readings_checks.h"
#include "tests/views/view_checks.h"

namespace {

using nlohmann::json;

TEST(FanChartReadings, EveryNumberOfWellsEqualsTunwelLevelsAtThePlottedPositions) {
  // The place in this list is the itype, which the loop below relies on: 411 is 0 and 418 is 4.
  const int buttons[] = {411, 412, 414, 416, 418};
  std::string script = "menu 141\n";
  for (int b : buttons)
    script += "click " + std::to_string(b) + "\nreadings f" + std::to_string(b) + ".json\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;

  const json first = read_readings(run, "f411.json")["fan"];
  std::vector<int> positions = first["pos"].get<std::vector<int>>();
  ASSERT_EQ(positions.size(), 101u);
  for (std::size_t i = 0; i < positions.size(); i++) {
    // 101 positions in steps of 10 run from 0 to 1000.
    EXPECT_EQ(positions[i], static_cast<int>(10 * i));
    EXPECT_DOUBLE_EQ(first["xwid"][i].get<double>(), twlxwid(positions[i]));
  }
  // One run of tunwel-levels serves all five buttons, since the itype is part of each row's key.
  const auto rows = levels_at(run.path(), positions);

  for (int itype = 0; itype < 5; itype++) {
    SCOPED_TRACE("itype " + std::to_string(itype));
    const json fan = read_readings(run, "f" + std::to_string(buttons[itype]) + ".json")["fan"];
    EXPECT_EQ(fan["itype"], itype);
    EXPECT_EQ(fan["pos"].get<std::vector<int>>(), positions);
    // itype 0 is one well, the others twice their itype: 3 gives 6 wells and, at two states for
    // each well, 12 states.
    const int wells = itype == 0 ? 1 : 2 * itype;
    ASSERT_EQ(fan["states"].size(), static_cast<std::size_t>(itype == 0 ? 2 : 2 * wells));
    int compared = 0;
    for (const json& s : fan["states"]) {
      ASSERT_EQ(s["energy"].size(), positions.size());
      // The lookup throws when tunwel-levels has no row for a state and position, so a state that
      // only the chart has fails the test too.
      for (std::size_t i = 0; i < positions.size(); i++, compared++)
        ASSERT_EQ(levels_digits(s["energy"][i]),
                  rows.at({positions[i], itype, s["band"], s["ist"]}))
            << s["label"] << " at " << positions[i];
    }
    // Every row of tunwel-levels for this number of wells was compared.
    int expected = 0;
    // Adds 1 for each row of this itype. The lookups above cannot notice rows that the chart
    // leaves out, but the count does: itype 3 needs 12 states at 101 positions, 1212 rows.
    for (const auto& [key, energy] : rows) expected += std::get<1>(key) == itype;
    EXPECT_EQ(compared, expected);
  }
}

// Every view with its fan chart and a checked trial log, with the readings
// written on the way; then the same actions without the readings at all.
TEST(FanChartReadings, ReadingsChangeNeitherTheLogNorThePicture) {
  const std::vector<std::string> actions = {
      "menu 141",
      "click 418",
      "drag 72 600",
      "scroll 70 thumbposition 120",
      "scroll 70 endscroll",
      "scroll 71 thumbposition 700",
      "scroll 71 endscroll",
      "snapshot t.png",
      "click 700",
      "menu 151",
      "click 710",
      "click 526",
      "click 527",
      "click 804",
      "drag 70 900",
      "snapshot p.png",
      "click 500",
      "menu 161",
      "drag 70 250",
      "snapshot b.png",
      "click 600",
  };
  const std::vector<std::string> readings_lines = {"readings r.json", "panel check",
                                                   "panel clear-log"};
  // Both scripts come from the one list of actions, so they can differ only in the readings and
  // panel lines added here.
  std::string with, without;
  for (const std::string& a : actions) {
    with += a + "\n";
    without += a + "\n";
    // The panel commands go in while Try energy is still open, after a trial made with bar 71;
    // other views refuse them.
    if (a == "scroll 71 endscroll")
      for (const std::string& l : readings_lines) with += l + "\n";
    // Each of these overwrites r.json, so the file checked at the end is the one written after
    // b.png, in the view of menu 161.
    if (a.rfind("snapshot", 0) == 0) with += "readings r.json\n";
  }
  // Two folders, because both runs write their log and pictures under the same names.
  const twtest::Scratch on, off;
  twtest::write_shipped_run_file(on.path(), 1);
  twtest::write_shipped_run_file(off.path(), 1);
  twtest::ScriptOutcome a = twtest::run_script(on.path(), with);
  twtest::ScriptOutcome b = run_without_readings(off.path(), without);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_FALSE(json::parse(twtest::read_file(on / "r.json"))["fan"].is_null());
  // Two empty or cut-off logs would also be equal, so the log must first be long enough to mean
  // something.
  EXPECT_GT(a.log.size(), 100000u);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not both logs.
  EXPECT_TRUE(a.log == b.log) << "the trace logs differ";
  for (const char* png : {"t.png", "p.png", "b.png"})
    EXPECT_TRUE(twtest::read_file(on / png) == twtest::read_file(off / png)) << png;
}

// With --no-readings the script's readings command still succeeds and writes its file, but the
// file holds a JSON null, even once a view is open.
TEST(FanChartReadings, NoReadingsBeforeTheProgramPublishesAny) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  twtest::ScriptOutcome r =
      run_without_readings(run.path(), "readings none.json\nmenu 141\nreadings one.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(read_readings(run, "none.json").is_null());
  EXPECT_TRUE(read_readings(run, "one.json").is_null());
}

}  // namespace
