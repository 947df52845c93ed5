// One solve for each well count, and the twelve solves of six wells that the
// bands view makes on every move of its width bar, with the shipped run
// file's brackets and tolerance: by the program's traced bisection (vekce)
// and by the untraced solver of the readings and tools (levelsolve).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/levelsolve.h"
#include "model/wellmodel.h"
#include "model/wellstates.h"
#include "runfile/runfile.h"
#include "shell/tracelog.h"

namespace {

constexpr double kXwid = 0.06;  // the middle of the width bar

// Loads data/twl.run once; reading it needs only the folder it lies in.
void load() {
  static bool loaded = false;
  if (loaded) return;
  char home[4096];
  if (getcwd(home, sizeof home) == nullptr || chdir(TUNWEL_DATA) != 0) std::abort();
  fpout = std::tmpfile();
  const int ok = vekbeg();
  if (chdir(home) != 0 || ok < 0) std::abort();
  loaded = true;
}

// Band 1's highest state: the widest bisection of the well count.
int widest_band(int itype) {
  return itype == 0 ? 0 : 1;
}
int widest_state(int itype) {
  return itype == 0 ? 1 : twlnwells(itype) - 1;
}

void BM_Solve(benchmark::State& state) {
  load();
  const int itype = (int)state.range(0);
  wm.itype = itype;
  wm.iband = widest_band(itype);
  wm.ist = widest_state(itype);
  wm.xwid = kXwid;
  for (auto _ : state) {
    vekce();
    benchmark::DoNotOptimize(wm.ee);
  }
  state.SetLabel(std::to_string(twlnwells(itype)) + " wells");
}
BENCHMARK(BM_Solve)->DenseRange(0, 4);

void BM_LevelSolve(benchmark::State& state) {
  load();
  const int itype = (int)state.range(0);
  for (auto _ : state)
    benchmark::DoNotOptimize(levelsolve(itype, widest_band(itype), widest_state(itype), kXwid));
  state.SetLabel(std::to_string(twlnwells(itype)) + " wells");
}
BENCHMARK(BM_LevelSolve)->DenseRange(0, 4);

void BM_BandsOfSixWells(benchmark::State& state) {
  load();
  wm.itype = 3;
  wm.xwid = kXwid;
  for (auto _ : state) {
    for (int k = 0; k < 2; k++)
      for (int s = 0; s < 6; s++) {
        wm.iband = k;
        wm.ist = s;
        vekce();
      }
    benchmark::DoNotOptimize(wm.esol);
  }
}
BENCHMARK(BM_BandsOfSixWells);

void BM_LevelSolveBandsOfSixWells(benchmark::State& state) {
  load();
  for (auto _ : state) {
    for (int k = 0; k < 2; k++)
      for (int s = 0; s < 6; s++) benchmark::DoNotOptimize(levelsolve(3, k, s, kXwid));
  }
}
BENCHMARK(BM_LevelSolveBandsOfSixWells);

}  // namespace
