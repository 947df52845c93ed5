// The drivers of the three views, each as one width-bar notification runs
// it, on the shipped run file at the widest barrier: Try energy and Show psi
// with eight wells, Show bands with its twelve levels of six wells.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/wellmodel.h"
#include "runfile/runfile.h"
#include "shell/platform/gdi/surface.h"
#include "shell/shell.h"
#include "shell/tracelog.h"
#include "views/views.h"

namespace {

// Loads data/twl.run once and gives the drivers a surface to draw on.
void setup() {
  static bool loaded = false;
  if (loaded) return;
  char home[4096];
  if (getcwd(home, sizeof home) == nullptr || chdir(TUNWEL_DATA) != 0) std::abort();
  const int ok = vekbeg();  // no log: fpout stays null
  if (chdir(home) != 0 || ok < 0) std::abort();
  wm.kprlv = 0;
  wm.pi = 3.14159265358979323846;
  hwnd = 1;
  platform::create_client_surface(hwnd, 1024, 768);
  loaded = true;
}

void BM_TryEnergy(benchmark::State& state) {
  setup();
  wm.itype = 4;
  wm.xwid = 0.1;
  wm.ee = 5.0;
  wm.yyp[0] = Pair{0.0, 1.0};
  for (auto _ : state) twlrtrye();
}
BENCHMARK(BM_TryEnergy);

void BM_ShowPsiWithEnvelope(benchmark::State& state) {
  setup();
  wm.itype = 4;
  wm.iband = 1;
  wm.ist = 7;
  wm.xwid = 0.1;
  ienv = 8;
  envamp = 1.0;
  for (auto _ : state) twlrshowey(1, wm.itype);
  ienv = 0;
}
BENCHMARK(BM_ShowPsiWithEnvelope);

void BM_ShowBands(benchmark::State& state) {
  setup();
  wm.xwid = 0.1;
  for (auto _ : state) twlrshowne();
}
BENCHMARK(BM_ShowBands);

}  // namespace
