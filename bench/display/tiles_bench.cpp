// The picture side of one drag step of each view as the web display
// publishes it: the tiles that changed found (find_us) and encoded as palette indices
// (encode_us); the program's own drawing before them is timed apart
// (draw_us, not in the benchmark's time). Counters per step: bytes of tile
// messages and tiles sent. The argument is a pause in ms before each step:
// 0, back to back; 15, a step a frame at 60 Hz, which finds the caches cold
// as a server does. BM_WholeWindowRgba: the whole window encoded as raw
// RGBA, the static site's first picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/support/shipped_run.h"
#include "model/wellmodel.h"
#include "model/widthbar.h"
#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/core/tile_picture.h"
#include "views/views.h"

namespace {

using platform::display::TilePicture;
using Clock = std::chrono::steady_clock;

double us(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// A bar dragged to and fro over its 1000 positions, `step` positions a move
// (a pixel of the thumb is 7 to 10 of them); draw(pos) redraws the view.
template <class Draw>
void drag_steps(benchmark::State& state, int step, Draw draw) {
  platform::Surface& surface = bench::shipped_run();
  TilePicture picture;
  auto encoder = platform::display::palette_tile_encoder();
  int pos = 0, direction = 1;
  draw(pos);
  picture.take(surface, platform::Rect{0, 0, surface.width(), surface.height()});
  surface.clear_damage();
  double bytes = 0, tiles = 0, draw_us = 0, find_us = 0, encode_us = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (pos + direction * step < 0 || pos + direction * step > 1000) direction = -direction;
    pos += direction * step;
    std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
    const Clock::time_point drawn = Clock::now();
    draw(pos);
    draw_us += us(Clock::now() - drawn);
    state.ResumeTiming();
    const Clock::time_point t0 = Clock::now();
    const unsigned long seen = picture.stamp();
    picture.take_changes(surface);
    surface.clear_damage();
    const auto runs = picture.changed_since(seen);
    const Clock::time_point t1 = Clock::now();
    for (const std::string& m : encoder->encode(picture, runs))
      bytes += static_cast<double>(m.size());
    encode_us += us(Clock::now() - t1);
    find_us += us(t1 - t0);
    for (const auto& r : runs) tiles += r.count;
  }
  for (auto [name, value] : {std::pair{"bytes", bytes},
                             {"tiles", tiles},
                             {"draw_us", draw_us},
                             {"find_us", find_us},
                             {"encode_us", encode_us}})
    state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
}

void BM_ShowBandsWidthDrag(benchmark::State& state) {
  drag_steps(state, 9, [](int pos) {
    wm.xwid = twlxwid(pos);
    twlrshowne();
  });
}
BENCHMARK(BM_ShowBandsWidthDrag)->Arg(0)->Arg(15);

void BM_TryEnergyCoarseDrag(benchmark::State& state) {
  drag_steps(state, 7, [](int pos) {
    wm.itype = 4;
    wm.xwid = 0.1;
    wm.ee = pos / 10.0;
    wm.yyp[0] = Pair{0.0, 1.0};
    twlrtrye();
  });
}
BENCHMARK(BM_TryEnergyCoarseDrag)->Arg(0)->Arg(15);

void BM_ShowPsiWidthDrag(benchmark::State& state) {
  drag_steps(state, 9, [](int pos) {
    wm.itype = 4;
    wm.iband = 1;
    wm.ist = 7;
    wm.xwid = twlxwid(pos);
    twlrshowey(1, wm.itype);
  });
}
BENCHMARK(BM_ShowPsiWidthDrag)->Arg(0)->Arg(15);

void BM_WholeWindowRgba(benchmark::State& state) {
  platform::Surface& surface = bench::shipped_run();
  TilePicture picture;
  picture.take(surface, platform::Rect{0, 0, surface.width(), surface.height()});
  const auto runs = picture.changed_since(0);
  auto encoder = platform::display::rgba_tile_encoder();
  for (auto _ : state) benchmark::DoNotOptimize(encoder->encode(picture, runs));
}
BENCHMARK(BM_WholeWindowRgba)->Unit(benchmark::kMillisecond);

}  // namespace
