// The explorations in the readings of headless runs: their numbers are
// those that tunwel-states and tunwel-levels write for the same row, the
// panel picks Show energy bands' band, and computing them changes neither
// the trace log nor the picture.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/readings_checks.h"

namespace {

using nlohmann::json;

// A tool's CSV rows below its header, each split at the commas.
std::vector<std::vector<std::string>> tool_rows(const twtest::Scratch& dir, const std::string& tool,
                                                const std::vector<std::string>& args) {
  const twtest::Outcome o = twtest::run({twtest::program(tool), args, dir.path()});
  EXPECT_EQ(o.status, 0) << o.err;
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(o.out);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string>& row = rows.emplace_back();
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
  }
  return rows;
}

constexpr const char* kTour =
    "readings none.json\n"
    "menu 151\n"
    "scroll 70 thumbposition 375\n"
    "click 710\n"  // Save ee-psi: e1 and e2 of four wells together
    "click 515\n"
    "click 516\n"
    "readings psi.json\n"
    "click 541\n"  // the upper band, which clears the picture, and its e5
    "click 515\n"
    "readings upper.json\n"
    "click 500\n"
    "menu 161\n"
    "scroll 70 thumbposition 375\n"
    "readings bands.json\n"
    "panel tunnel-band-2\n"
    "readings bands2.json\n"
    "panel tunnel-band-1\n"
    "readings bands1.json\n";

TEST(ExplorationReadings, TheToolsNumbersForTheSameRow) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  const twtest::ScriptOutcome r = twtest::run_script(run.path(), kTour);
  ASSERT_EQ(r.status, 0) << r.err;
  const json none = read_readings(run, "none.json");
  const json psi = read_readings(run, "psi.json");

  // Nothing before a view opens.
  for (const char* part : {"probability", "tunnel", "crystal", "crystal_fan"})
    EXPECT_TRUE(none.is_null() || none[part].is_null()) << part;

  // Where the electron is, state by state.
  const json& states = psi["probability"]["states"];
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(psi["probability"]["wells"], 4);
  EXPECT_EQ(psi["probability"]["x"].size(), 4u * 24 + 1);
  for (int n = 0; n < 2; n++) {
    EXPECT_EQ(states[n]["label"], "e" + std::to_string(n + 1));
    EXPECT_EQ(states[n]["energy"], psi["view"]["states"][n]["energy"]);
    const auto rows = tool_rows(run, "tunwel-states",
                                {"--wells", "4", "--pos", "375", "--state", std::to_string(n + 1)});
    ASSERT_EQ(rows.size(), 5u);
    for (int w = 0; w < 4; w++)
      EXPECT_NEAR(states[n]["wells"][w].get<double>(), std::stod(rows[w][1]), 1e-9);
    EXPECT_NEAR(states[n]["barriers"].get<double>(), std::stod(rows[4][1]), 1e-9);
  }

  // Tunnelling of the view's row and band, on the chart's times.
  for (const char* file : {"psi.json", "upper.json"}) {
    const json t = read_readings(run, file)["tunnel"];
    EXPECT_EQ(t["wells"], 4);
    EXPECT_EQ(t["band"], std::string(file) == "psi.json" ? 0 : 1) << file;
    EXPECT_TRUE(t["period"].is_null());
    ASSERT_EQ(t["states"].size(), 4u);
    std::vector<std::string> times;
    for (int i : {0, 17, 60, 120}) times.push_back(std::to_string(t["times"][i].get<double>()));
    std::string list = times[0];
    for (std::size_t i = 1; i < times.size(); i++) list += "," + times[i];
    const auto rows = tool_rows(run, "tunwel-states",
                                {"--tunnel", "--wells", "4", "--pos", "375", "--band",
                                 std::to_string(t["band"].get<int>() + 1), "--times", list});
    ASSERT_EQ(rows.size(), 4u * 5);
    int at = 0;
    for (int i : {0, 17, 60, 120}) {
      for (int w = 0; w < 4; w++, at++)
        EXPECT_NEAR(t["in_wells"][w][i].get<double>(), std::stod(rows[at][2]), 2e-6)
            << file << " t " << rows[at][0];
      EXPECT_NEAR(t["in_barriers"][i].get<double>(), std::stod(rows[at++][2]), 2e-6);
    }
  }

  // The crystal beside the row: its bands and the row's levels at their k.
  const json& c = psi["crystal"];
  const auto crystal = tool_rows(run, "tunwel-levels", {"--crystal", "--csv", "--pos", "375"});
  ASSERT_EQ(crystal.size(), 2u);
  for (int b = 0; b < 2; b++) {
    EXPECT_NEAR(c["bands"][b]["crystal_lo"].get<double>(), std::stod(crystal[b][3]), 1e-9);
    EXPECT_NEAR(c["bands"][b]["crystal_hi"].get<double>(), std::stod(crystal[b][4]), 1e-9);
    EXPECT_EQ(c["bands"][b]["energy"].size(), c["k"].size());
  }
  const auto bloch = tool_rows(run, "tunwel-levels", {"--bloch", "--csv", "--pos", "375"});
  ASSERT_EQ(c["levels"].size(), 8u);
  for (const json& l : c["levels"])
    for (const auto& row : bloch)
      if (row[2] == "2" && row[3] == std::to_string(l["band"].get<int>()) &&
          row[4] == std::to_string(l["ist"].get<int>())) {
        EXPECT_EQ(std::to_string(l["j"].get<int>()), row[6]);
        EXPECT_NEAR(l["k"].get<double>(), std::stod(row[7]), 1e-9);
      }

  // The fan's shading: the crystal's bands at the fan chart's positions.
  const json& fan = psi["crystal_fan"];
  const auto shading =
      tool_rows(run, "tunwel-levels", {"--crystal", "--csv", "--pos", "0", "--pos", "1000"});
  ASSERT_EQ(fan["pos"].size(), 101u);
  ASSERT_EQ(shading.size(), 4u);
  for (int b = 0; b < 2; b++) {
    EXPECT_NEAR(fan["bands"][b]["crystal_lo"][0].get<double>(), std::stod(shading[b][3]), 1e-9);
    EXPECT_NEAR(fan["bands"][b]["crystal_hi"][100].get<double>(), std::stod(shading[2 + b][4]),
                1e-9);
  }

  // Show energy bands: six wells, the lower band until the panel asks for the upper.
  EXPECT_TRUE(read_readings(run, "bands.json")["probability"].is_null());
  EXPECT_EQ(read_readings(run, "bands.json")["tunnel"]["wells"], 6);
  EXPECT_EQ(read_readings(run, "bands.json")["tunnel"]["band"], 0);
  EXPECT_EQ(read_readings(run, "bands2.json")["tunnel"]["band"], 1);
  EXPECT_EQ(read_readings(run, "bands1.json")["tunnel"]["band"], 0);
}

TEST(ExplorationReadings, TwoWellsPublishThePeriod) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  const twtest::ScriptOutcome r = twtest::run_script(
      run.path(), "menu 151\nscroll 70 thumbposition 375\nclick 511\nreadings r.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json t = read_readings(run, "r.json")["tunnel"];
  EXPECT_NEAR(t["period"].get<double>(), 3.48, 0.005);
  EXPECT_NEAR(t["hbar"].get<double>(), 0.6582119569, 1e-10);
  EXPECT_NEAR(t["times"].back().get<double>(), 2 * t["period"].get<double>(), 1e-6);  // rounded
}

TEST(ExplorationReadings, TheTunnelBandIsShowEnergyBandsAlone) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  const twtest::ScriptOutcome r =
      twtest::run_script(run.path(), "menu 151\nclick 515\npanel tunnel-band-2\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tunnel-band-2"), std::string::npos) << r.err;
}

// While a thumb is dragged the explorations stay as they were, the view
// going on without them; they follow once the bar is let go.
TEST(ExplorationReadings, HeldWhileAThumbIsDraggedAndFollowingOnceLetGo) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path());
  const twtest::ScriptOutcome r = twtest::run_script(run.path(),
                                                     "menu 161\n"
                                                     "scroll 70 thumbposition 375\n"
                                                     "readings before.json\n"
                                                     "scroll 70 thumbtrack 500\n"
                                                     "readings during.json\n"
                                                     "scroll 70 thumbposition 500\n"
                                                     "scroll 70 endscroll\n"
                                                     "readings after.json\n"
                                                     "drag 70 750\n"
                                                     "readings dragged.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json before = read_readings(run, "before.json"), during = read_readings(run, "during.json");
  EXPECT_DOUBLE_EQ(during["view"]["xwid"].get<double>(), 0.06);
  for (const char* part : {"tunnel", "crystal"}) {
    EXPECT_EQ(during[part], before[part]) << part;
    EXPECT_DOUBLE_EQ(read_readings(run, "after.json")[part]["xwid"].get<double>(), 0.06) << part;
    EXPECT_DOUBLE_EQ(read_readings(run, "dragged.json")[part]["xwid"].get<double>(), 0.08) << part;
  }
}

// A teacher's run file may give another efac: a lighter particle's bands
// lie far higher, beyond the crystal's scan, and the parts say so with no
// bands rather than ending the program.
TEST(ExplorationReadings, BandsBeyondTheScanAreLeftOpen) {
  const twtest::Scratch run;
  std::string text = twtest::shipped_run_file();
  const std::string line4 = "\n5 5.1232 0.002";
  ASSERT_NE(text.find(line4), std::string::npos);
  text.replace(text.find(line4), line4.size(), "\n5 1.0 0.002");
  run.write("twl.run", text);
  const twtest::ScriptOutcome r = twtest::run_script(run.path(), "menu 161\nreadings r.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = read_readings(run, "r.json");
  EXPECT_TRUE(doc["crystal"]["bands"].empty());
  for (const json& band : doc["crystal_fan"]["bands"])
    for (const json& lo : band["crystal_lo"]) EXPECT_TRUE(lo.is_null());
  EXPECT_EQ(doc["tunnel"]["states"].size(), 6u);
}

// The tour at trace level 1, with the readings written on the way, and the
// same actions without the readings at all.
TEST(ExplorationReadings, ChangeNeitherTheLogNorThePicture) {
  std::string with = kTour, without;
  with += "snapshot b.png\n";
  std::istringstream in(with);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("readings", 0) != 0 && line.rfind("panel", 0) != 0) without += line + "\n";
  with.insert(with.find("click 500"), "snapshot p.png\n");
  without.insert(without.find("click 500"), "snapshot p.png\n");
  const twtest::Scratch on, off;
  twtest::write_shipped_run_file(on.path(), 1);
  twtest::write_shipped_run_file(off.path(), 1);
  const twtest::ScriptOutcome a = twtest::run_script(on.path(), with);
  const twtest::ScriptOutcome b = run_without_readings(off.path(), without);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_FALSE(read_readings(on, "bands2.json")["tunnel"].is_null());
  EXPECT_GT(a.log.size(), 100000u);
  EXPECT_TRUE(a.log == b.log) << "the trace logs differ";
  for (const char* png : {"p.png", "b.png"})
    EXPECT_TRUE(twtest::read_file(on / png) == twtest::read_file(off / png)) << png;
}

}  // namespace
