// The shipped run file, loaded once for the benchmarks of the views.
#pragma once

#include "shell/platform/gdi/surface.h"

namespace bench {

// Loads data/twl.run (no log, trace level 0) on the first call and returns
// the surface of window 1, where the views' drivers draw.
platform::Surface& shipped_run();

}  // namespace bench
