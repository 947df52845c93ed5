// What a change of view or width costs the explorations: the tunnel part
// (the band's states solved, normalised and sampled, c, and the chart's
// probabilities in time) for each number of wells, the probability part of
// eight drawn states, and the crystal part, on the shipped run file.
#include <benchmark/benchmark.h>

#include "bench/support/shipped_run.h"
#include "readings/exploration_parts.h"

namespace {

constexpr double kXwid = 0.06;  // the middle of the width bar

void BM_TunnelPart(benchmark::State& state) {
  bench::shipped_run();
  const int itype = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(tunnel_part(itype, 0, kXwid).dump());
}
BENCHMARK(BM_TunnelPart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ProbabilityPartEightStates(benchmark::State& state) {
  bench::shipped_run();
  const std::vector<Level> drawn = row_levels(4, kXwid);
  const std::vector<Level> eight(drawn.begin(), drawn.begin() + 8);
  for (auto _ : state) benchmark::DoNotOptimize(probability_part(4, kXwid, eight).dump());
}
BENCHMARK(BM_ProbabilityPartEightStates)->Unit(benchmark::kMillisecond);

void BM_CrystalPart(benchmark::State& state) {
  bench::shipped_run();
  for (auto _ : state) benchmark::DoNotOptimize(crystal_part(3, kXwid).dump());
}
BENCHMARK(BM_CrystalPart)->Unit(benchmark::kMillisecond);

}  // namespace
