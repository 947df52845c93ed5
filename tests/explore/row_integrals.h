// Integrals done in the tests: composite Simpson rules over values of the
// normalised states, on a row laid out from the wells' and barriers' widths.
#pragma once

#include <vector>

// 2n + 1 equally spaced positions from lo to hi.
std::vector<double> simpson_grid(double lo, double hi, int n = 400);
// Simpson's rule over values at those positions.
double simpson(const std::vector<double>& values, double lo, double hi);

// Where well w (0 the leftmost) of a row at barrier width b lies: half a
// barrier, then wells of 0.2 nm and barriers of b.
struct Span {
  double lo, hi;
};
Span well_span(int w, double b);
// Every segment of a row of `wells` wells, wall to wall.
std::vector<Span> row_spans(int wells, double b);
