// What one scroll notification of the Try energy view costs in drawing: the
// wave function of eight wells sampled and drawn, the potential profile with
// its walls and the energy line, with the shipped run file's graphs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "graph/grpwindow.h"
#include "model/wellmodel.h"
#include "runfile/runfile.h"
#include "shell/platform/gdi/surface.h"
#include "views/twlgraphs.h"
#include "views/views.h"

namespace {

namespace fs = std::filesystem;

bool load_shipped_run_file() {
  fs::path dir = fs::temp_directory_path() / ("tunwel-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(TUNWEL_SOURCE_DIR) / "data" / "twl.run", dir / "twl.run",
                fs::copy_options::overwrite_existing);
  fs::path here = fs::current_path();
  fs::current_path(dir);
  int loaded = vekbeg();
  fs::current_path(here);
  fs::remove_all(dir);
  return loaded == 1;
}

void setup(int itype) {
  static bool loaded = load_shipped_run_file();
  if (!loaded) return;
  hwnd = 950;
  platform::create_client_surface(hwnd, 1024, 768);
  wm.kprlv = 0;
  wm.itype = itype;
  wm.xwid = 0.1;
  wm.ee = 5.0;
  twlsetxv2();
  vekmtprod();
  wm.yyp[0] = {0, 1};
  twlcyyp();
}

void BM_TryEnergyRedraw(benchmark::State& state) {
  setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(twlpyvsx(1, kPsiGraph, 3));
    twlpvvvsx(1, kPotGraph, 0);
    twlpevsx(2, kPotGraph, 3);
  }
  state.counters["samples"] = wm.nxplt;
  platform::destroy_client_surface(hwnd);
}
BENCHMARK(BM_TryEnergyRedraw)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
