// The rows of tunwel-levels, run on the run file of a script's directory:
// what the readings' levels must equal, digit for digit.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/views/script_run.h"

using LevelKey = std::tuple<int, int, int, int>;  // pos, itype, band, ist

// The energy column as written (10 decimals), by position and state.
std::map<LevelKey, std::string> levels_at(const ScriptDir& dir, const std::vector<int>& positions);
// An energy written as tunwel-levels writes it.
std::string levels_digits(double energy);
