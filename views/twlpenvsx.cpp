// twlpenvsx: a sine envelope of ienv half-waves and amplitude envamp across
// the row, drawn over the wave function in its graph.
#include <cmath>

#include "graph/graph.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/twlgraphs.h"
#include "views/views.h"

namespace {
constexpr int kEnvSteps = 100;
constexpr int kEnvColour = 12;
}  // namespace

void twlpenvsx() {
  if (ienv == 0) return;
  double y[kEnvSteps + 1];
  for (int i = 0; i <= kEnvSteps; i++)
    y[i] = envamp * std::sin(double(i * ienv) * wm.pi / kEnvSteps);
  double dx = wm.xx[wm.nseg] / kEnvSteps;
  grparvi(2, kPsiGraph, kEnvColour, kEnvSteps + 1, y, dx, hwnd, wm.kprlv, fpout);
}
