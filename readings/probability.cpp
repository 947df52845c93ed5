#include "readings/probability.h"

#include <cmath>

// Over a segment, |Psi|^2 integrates to the sum over n and m of
// c_n c_m cos((E_n - E_m) t / hbar) times the overlap of psi_n and psi_m.
Whereabouts whereabouts(const RowStates& s, const std::vector<double>& c, double t_fs) {
  const int count = s.count();
  std::vector<double> phase(count * count);
  for (int n = 0; n < count; n++)
    for (int m = 0; m < count; m++)
      phase[n * count + m] =
          c[n] * c[m] * std::cos((s.levels[n].energy - s.levels[m].energy) * t_fs / kHbarEvFs);
  Whereabouts w;
  for (int seg = 0; seg < s.segments(); seg++) {
    double p = 0;
    for (int i = 0; i < count * count; i++) p += phase[i] * s.overlap[seg][i];
    if (is_well_segment(seg))
      w.wells.push_back(p);
    else
      w.barriers += p;
  }
  return w;
}

Whereabouts state_whereabouts(const RowStates& s, int n) {
  std::vector<double> c(s.count(), 0.0);
  c[n] = 1;
  return whereabouts(s, c, 0);
}
