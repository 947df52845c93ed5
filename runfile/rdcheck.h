// What the run-file readers refuse besides a wrong count: reals that are not
// finite, and integers that reach the graph library's pixel arithmetic
// beyond the window's coordinate range.
#pragma once

#include <cmath>
#include <span>

// Every pixel a run file gives (origins, erase corners, label offsets) lies
// within +-kMaxCoord, the classic window's coordinate range.
constexpr int kMaxCoord = 32767;

// The index of the first value that is NaN or infinite, or -1.
inline int rdnotfinite(std::span<const double> values) {
  for (size_t n = 0; n < values.size(); ++n)
    if (!std::isfinite(values[n])) return static_cast<int>(n);
  return -1;
}

// True when every value lies within +-kMaxCoord.
inline bool rdcoords(std::span<const int> values) {
  for (int v : values)
    if (v < -kMaxCoord || v > kMaxCoord) return false;
  return true;
}
