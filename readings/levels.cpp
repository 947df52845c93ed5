#include "readings/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graph/graphtable.h"
#include "model/levelsolve.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "readings/model_aside.h"

int level_number(int itype, int band, int ist) {
  return band * twlnwells(itype) + ist + 1;
}

std::string colour_hex(int index) {
  const COLORREF c = index >= 0 && index < nclr ? clrstd[index] : 0;
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Filled member by member, which copies nothing: the readings are made at
// every publish of a drag.
Json level_json(const Level& l) {
  Json j;
  j["itype"] = l.itype;
  j["wells"] = twlnwells(l.itype);
  j["band"] = l.band;
  j["ist"] = l.ist;
  j["label"] = "e" + std::to_string(level_number(l.itype, l.band, l.ist));
  j["colour"] = colour_hex(kStateColourBase + l.ist);
  j["energy"] = l.energy;
  return j;
}

std::vector<Level> row_levels(int itype, double xwid) {
  std::vector<Level> levels;
  ModelAside aside;
  for (int k = 0; k < kMaxBands; k++)
    for (int s = 0; s < kMaxStates; s++)
      if (twlasked(itype, k, s))
        levels.push_back(Level{itype, k, s, levelsolve(itype, k, s, xwid)});
  std::sort(levels.begin(), levels.end(),
            [](const Level& a, const Level& b) { return a.energy < b.energy; });
  return levels;
}

std::vector<Level> band_levels(int itype, int band, double xwid) {
  std::vector<Level> levels;
  ModelAside aside;
  for (int s = 0; s < twlnwells(itype); s++) {
    const int k = itype == 0 ? 0 : band;
    const int ist = itype == 0 ? band : s;
    levels.push_back(Level{itype, k, ist, levelsolve(itype, k, ist, xwid)});
  }
  return levels;
}

namespace {

double printed_digits(double energy) {
  char text[400];  // "%.10f" of the largest double
  std::snprintf(text, sizeof text, "%.10f", energy);
  return std::strtod(text, nullptr);
}

}  // namespace

// Printing is slow where long double is emulated (WebAssembly), and the
// chart rounds some two thousand energies. energy·10^10 is split exactly
// into p + e (an FMA), rounded to the nearest integer n, halves to even as
// printing rounds them; n / 10^10, a correctly rounded division of two
// exact numbers, is the double nearest to the decimal, as reading it gives.
double levels_digits(double energy) {
  constexpr double kScale = 1e10;
  if (!(std::fabs(energy) < 0x1p52 / kScale)) return printed_digits(energy);  // n not exact
  const double p = energy * kScale;
  const double e = std::fma(energy, kScale, -p);
  double n = std::nearbyint(p);
  // p - n is exact, a multiple of p's unit in the last place; only at a
  // half does e, smaller than that unit, decide.
  const double r = p - n;
  if (r == 0.5 && e > 0) n += 1;
  if (r == -0.5 && e < 0) n -= 1;
  return std::copysign(n / kScale, energy);
}
