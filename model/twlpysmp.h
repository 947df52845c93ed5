// The samples of the current full row's wave function that twlpyvsx draws,
// before they are scaled: for twlpyvsx, and for readers of the end value
// that draw nothing.
#pragma once

#include <memory>

struct PsiSamples {
  std::unique_ptr<double[]> y;  // psi at x = i*dx, i = 0 .. n-1, unscaled
  int n = 0;                    // nxplt
  double dx = 0;
  double ymax = 0;  // the largest magnitude of the samples after the first
};

// Samples psi at the energy ee on the plotting grid from wall to wall, with
// twlpyvsx's trace lines of the grid and the samples; stores nxplt. false,
// after its trouble line, when there is no grid, no buffer or no sample
// other than 0.
bool twlpysmp(PsiSamples* s);
