/*
 * Rounds chart values to six decimals: 0.12345678 becomes 123457 / 1e6, or 0.123457.
 */
#include <cmath>

#include "readings/exploration_parts.h"

Json chart_samples(const std::vector<double>& values) {
  Json samples = Json::array();
  for (double v : values) samples.push_back(std::nearbyint(v * 1e6) / 1e6);
  return samples;
}
