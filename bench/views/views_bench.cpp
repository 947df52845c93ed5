// The drivers of the three views, each as one width-bar notification runs
// it, on the shipped run file at the widest barrier: Try energy and Show psi
// with eight wells, Show bands with its twelve levels of six wells.
#include <benchmark/benchmark.h>

#include "bench/support/shipped_run.h"
#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "views/views.h"

namespace {

void BM_TryEnergy(benchmark::State& state) {
  bench::shipped_run();
  wm.itype = 4;
  wm.xwid = 0.1;
  wm.ee = 5.0;
  wm.yyp[0] = Pair{0.0, 1.0};
  for (auto _ : state) twlrtrye();
}
BENCHMARK(BM_TryEnergy);

void BM_ShowPsiWithEnvelope(benchmark::State& state) {
  bench::shipped_run();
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
  bench::shipped_run();
  wm.xwid = 0.1;
  for (auto _ : state) twlrshowne();
}
BENCHMARK(BM_ShowBands);

}  // namespace
