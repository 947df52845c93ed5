// The fan chart of the readings: for every number of wells, the levels of
// each state at the chart's width-bar positions equal tunwel-levels's rows;
// and producing the readings changes neither the trace log nor the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/views/script_run.h"
#include "tests/views/tunwel_levels.h"

namespace {

using nlohmann::json;

TEST(FanChartReadings, EveryNumberOfWellsEqualsTunwelLevelsAtThePlottedPositions) {
  const int buttons[] = {411, 412, 414, 416, 418};
  std::string script = "menu 141\n";
  for (int b : buttons)
    script += "click " + std::to_string(b) + "\nreadings f" + std::to_string(b) + ".json\n";
  ScriptDir run;
  RunResult r = run.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  const json first = run.state("f411.json")["fan"];
  std::vector<int> positions = first["pos"].get<std::vector<int>>();
  ASSERT_EQ(positions.size(), 101u);
  for (std::size_t i = 0; i < positions.size(); i++) {
    EXPECT_EQ(positions[i], static_cast<int>(10 * i));
    EXPECT_DOUBLE_EQ(first["xwid"][i].get<double>(), positions[i] * 0.08 / 1000 + 0.02);
  }
  const auto rows = levels_at(run, positions);

  for (int itype = 0; itype < 5; itype++) {
    SCOPED_TRACE("itype " + std::to_string(itype));
    const json fan = run.state("f" + std::to_string(buttons[itype]) + ".json")["fan"];
    EXPECT_EQ(fan["itype"], itype);
    EXPECT_EQ(fan["pos"].get<std::vector<int>>(), positions);
    const int wells = itype == 0 ? 1 : 2 * itype;
    ASSERT_EQ(fan["states"].size(), static_cast<std::size_t>(itype == 0 ? 2 : 2 * wells));
    int compared = 0;
    for (const json& s : fan["states"]) {
      ASSERT_EQ(s["energy"].size(), positions.size());
      for (std::size_t i = 0; i < positions.size(); i++, compared++)
        ASSERT_EQ(levels_digits(s["energy"][i]),
                  rows.at({positions[i], itype, s["band"], s["ist"]}))
            << s["label"] << " at " << positions[i];
    }
    // Every row of tunwel-levels for this number of wells was compared.
    int expected = 0;
    for (const auto& [key, energy] : rows) expected += std::get<1>(key) == itype;
    EXPECT_EQ(compared, expected);
  }
}

std::string file_text(const ScriptDir& run, const std::string& name) {
  std::ifstream in(run.dir() / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
  std::string with, without;
  for (const std::string& a : actions) {
    with += a + "\n";
    without += a + "\n";
    if (a == "scroll 71 endscroll")
      for (const std::string& l : readings_lines) with += l + "\n";
    if (a.rfind("snapshot", 0) == 0) with += "readings r.json\n";
  }
  ScriptDir on(1), off(1);
  RunResult a = on.run(with);
  RunResult b = off.run(without, "--no-readings");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_FALSE(json::parse(file_text(on, "r.json"))["fan"].is_null());
  EXPECT_GT(a.log.size(), 100000u);
  EXPECT_TRUE(a.log == b.log) << "the trace logs differ";
  for (const char* png : {"t.png", "p.png", "b.png"})
    EXPECT_TRUE(file_text(on, png) == file_text(off, png)) << png;
}

TEST(FanChartReadings, NoReadingsBeforeTheProgramPublishesAny) {
  ScriptDir run;
  RunResult r = run.run("readings none.json\nmenu 141\nreadings one.json\n", "--no-readings");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(run.state("none.json").is_null());
  EXPECT_TRUE(run.state("one.json").is_null());
}

}  // namespace
