// What the readings' tests compare with: the rows of tunwel-levels, run on
// the run file of a script's folder (the readings' levels must equal them,
// digit for digit), and runs of tunwel without the readings.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

using LevelKey = std::tuple<int, int, int, int>;  // pos, itype, band, ist

// The energy column as written (10 decimals), by position and state.
std::map<LevelKey, std::string> levels_at(const std::filesystem::path& dir,
                                          const std::vector<int>& positions);
// An energy written as tunwel-levels writes it.
std::string levels_digits(double energy);

// The readings a script's `readings FILE` wrote in the folder.
nlohmann::json read_readings(const twtest::Scratch& dir, const std::string& file);

// run_script with --no-readings.
twtest::ScriptOutcome run_without_readings(const std::filesystem::path& dir,
                                           const std::string& script);
