/*
 * Sets up the model globals and one drawing surface on the first call; later calls return that
 * surface and leave the globals alone.
 */
#include "bench/support/shipped_run.h"

#include <unistd.h>

#include <cstdlib>

#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "runfile/runfile.h"

namespace bench {

platform::Surface& shipped_run() {
  static platform::Surface* surface = nullptr;
  if (surface) return *surface;
  char home[4096];
  // The run file is looked up in the current folder, which is changed for the load alone.
  if (getcwd(home, sizeof home) == nullptr || chdir(TUNWEL_DATA) != 0) std::abort();
  const int ok = vekbeg();  // no log: fpout stays null
  if (chdir(home) != 0 || ok < 0) std::abort();
  wm.kprlv = 0;
  wm.pi = 3.14159265358979323846;
  hwnd = 1;
  surface = platform::create_client_surface(hwnd, 1024, 768);
  return *surface;
}

}  // namespace bench
