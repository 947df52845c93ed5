// The readings round energies to tunwel-levels's 10 decimals without
// printing them: the same double as printing with "%.10f" and reading back,
// over energies of the chart's range, the decimals' halfway points and
// their neighbours, and the edges (signs, zero, beyond the rounding's range).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "readings/levels.h"

namespace {

double printed(double energy) {
  char text[400];
  std::snprintf(text, sizeof text, "%.10f", energy);
  return std::strtod(text, nullptr);
}

void expect_as_printed(double energy) {
  const double want = printed(energy);
  const double got = levels_digits(energy);
  EXPECT_TRUE(got == want && std::signbit(got) == std::signbit(want))
      << std::hexfloat << energy << ": " << got << ", printed " << want;
}

TEST(LevelsDigits, GiveTheDoubleThatPrintingAndReadingBackGives) {
  std::vector<double> energies = {0.0,
                                  -0.0,
                                  1e-11,
                                  -1e-11,
                                  5e-11,
                                  -5e-11,
                                  0.5e-10,
                                  1.5e-10,
                                  2.90953,
                                  15.0291879,
                                  40.0,
                                  123.456789012345,
                                  449999.9,
                                  1e6,
                                  -1e6,
                                  1e300,
                                  std::numeric_limits<double>::denorm_min()};
  // Halfway between two decimals of the 10th place, and the doubles on
  // either side: the exact halves are binary fractions.
  for (double half : {0.5, 0.25, 0.125, 0.375, 1.0 / 1024, 3.0 / 2048, 7.5, 100.0625})
    for (double e : {half, -half}) {
      energies.push_back(e);
      energies.push_back(std::nextafter(e, 0.0));
      energies.push_back(std::nextafter(e, 1e9 * e));
    }
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> chart(0.0, 200.0);  // the chart's energies, in eV
  for (int i = 0; i < 200000; i++) {
    const double e = chart(random);
    energies.push_back(e);
    // The decimal's midpoints near e, as near as doubles come.
    const double mid = (std::floor(e * 1e10) + 0.5) / 1e10;
    energies.push_back(mid);
    energies.push_back(std::nextafter(mid, 0.0));
    energies.push_back(std::nextafter(mid, 1e9));
  }
  for (double e : energies) expect_as_printed(e);
}

TEST(LevelsDigits, PassOnWhatIsNotANumber) {
  EXPECT_TRUE(std::isnan(levels_digits(std::nan(""))));
  EXPECT_EQ(levels_digits(INFINITY), INFINITY);
}

}  // namespace
