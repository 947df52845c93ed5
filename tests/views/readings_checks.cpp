/*
 * Runs the tools in a folder the test has prepared and keeps the levels' energies as text,
 * printing a reading's number the same way, so that comparisons are of digits and need no
 * tolerance.
 */
#include "tests/views/readings_checks.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "tests/support/snapshots.h"

std::map<LevelKey, std::string> levels_at(const std::filesystem::path& dir,
                                          const std::vector<int>& positions) {
  twtest::Command levels{twtest::program("tunwel-levels"), {}, dir};
  for (int p : positions) {
    levels.args.push_back("--pos");
    levels.args.push_back(std::to_string(p));
  }
  const twtest::Outcome o = twtest::run(levels);
  if (o.status != 0) throw std::runtime_error("tunwel-levels failed: " + o.err);
  std::istringstream in(o.out);
  std::string line;
  std::getline(in, line);
  // The fields below are read by their place, so a table with other columns or another order must
  // stop here.
  if (line != "pos\txwid\titype\tband\tist\tenergy") throw std::runtime_error("header " + line);
  std::map<LevelKey, std::string> rows;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int pos, itype, band, ist;
    std::string xwid, energy;
    // xwid is read only to step over its column; energy stays a string to keep the digits as
    // written.
    fields >> pos >> xwid >> itype >> band >> ist >> energy;
    rows[{pos, itype, band, ist}] = energy;
  }
  return rows;
}

std::string levels_digits(double energy) {
  char text[48];
  // Ten decimals whatever the value: 3.2 becomes 3.2000000000.
  std::snprintf(text, sizeof text, "%.10f", energy);
  return text;
}

twtest::ScriptOutcome run_without_readings(const std::filesystem::path& dir,
                                           const std::string& script) {
  twtest::Command c = twtest::headless_run(dir, script);
  c.args.push_back("--no-readings");
  return twtest::ScriptOutcome{twtest::run(c), twtest::read_log(dir)};
}

nlohmann::json read_readings(const twtest::Scratch& dir, const std::string& file) {
  return twtest::read_state(dir / file);
}
