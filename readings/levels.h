// The levels of a row of wells as the readings name, colour and write them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;  // members in the order written

// The run file's colours of what the views draw.
constexpr int kPotentialColour = 0;
constexpr int kStateColourBase = 3;  // a state's wave function and level: ist + 3
constexpr int kEnvelopeColour = 12;

struct Level {
  int itype;
  int band;  // the model's band and state, as tunwel-levels writes them
  int ist;
  double energy;
};

// The level's number in the full row, lowest first from 1: band k state s
// of N wells is level k*N + s + 1 (the view's label "e<number>").
int level_number(int itype, int band, int ist);
// The run file's colour as "#rrggbb" (black for an index beyond its table).
std::string colour_hex(int index);
// A level as JSON: itype, wells, band, ist, label, colour and energy.
Json level_json(const Level& level);
// Every state the views can ask for of itype's row at barrier width xwid,
// solved beside the views by the untraced solver (levelsolve), lowest first.
std::vector<Level> row_levels(int itype, double xwid);
// The states of band 0 (the lower) or 1 of itype's row at xwid, lowest
// first, solved the same way: N of them for N wells (one well's band 1 is
// its second state, band 0 state 1 of the model).
std::vector<Level> band_levels(int itype, int band, double xwid);
// The energy as tunwel-levels writes it, to 10 decimals (the double that
// printing it with "%.10f" and reading it back gives).
double levels_digits(double energy);
