// The views' bars and the barrier width the width bar stands for: shared by
// the views, the run-file reader's plot-step bounds, the readings and the
// tools, so that each position means the same width everywhere.
#pragma once

constexpr int kBarMax = 1000;  // every bar runs from 0 to 1000

// Width bar: xwid = p*0.08/1000 + 0.02, in that order of operations.
inline double twlxwid(int position) {
  return position * 0.08 / 1000 + 0.02;
}

// The position that shows xwid, truncated toward zero: 124 for 0.03.
inline int twlxwidpos(double xwid) {
  return static_cast<int>((xwid - 0.02) * 1000 / 0.08);
}
