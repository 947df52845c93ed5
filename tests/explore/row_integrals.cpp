/*
 * Lays out a row of wells and barriers and integrates sampled values over its segments by
 * Simpson's rule.
 */
#include "tests/explore/row_integrals.h"

std::vector<double> simpson_grid(double lo, double hi, int n) {
  std::vector<double> xs;
  for (int i = 0; i <= 2 * n; i++) xs.push_back(lo + (hi - lo) * i / (2 * n));
  return xs;
}

double simpson(const std::vector<double>& values, double lo, double hi) {
  // The weights 1, 4, 2, ..., 4, 1 need an odd number of values, at least 3, as simpson_grid gives
  // for n >= 1.
  const std::size_t last = values.size() - 1;
  double sum = values[0] + values[last];
  for (std::size_t i = 1; i < last; i++) sum += (i % 2 ? 4 : 2) * values[i];
  return sum * (hi - lo) / static_cast<double>(last) / 3;
}

Span well_span(int w, double b) {
  const double lo = 0.5 * b + w * (0.2 + b);
  return Span{lo, lo + 0.2};
}

std::vector<Span> row_spans(int wells, double b) {
  std::vector<Span> spans{{0, 0.5 * b}};
  for (int w = 0; w < wells; w++) {
    const Span well = well_span(w, b);
    spans.push_back(well);
    spans.push_back(Span{well.hi, well.hi + (w + 1 < wells ? b : 0.5 * b)});
  }
  return spans;
}
