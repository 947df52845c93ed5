// The state side of one drag step as the web display publishes it, after
// the Show bands bar moved and the number beside it changed, with the main
// window's menu attached: the state message made (make_us), the patch from
// the one before as text (patch_us), and both with letting the old state go
// (publish_us). The argument is a pause in
// ms before each step: 0, back to back; 15, a step a frame at 60 Hz, which
// finds the caches cold as a server does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "model/widthbar.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "shell/platform/display/core/page_protocol.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::display::patch_message;
using platform::display::state_parts;

double us(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void drag_steps(benchmark::State& state, HWND dialog) {
  const HWND bar = GetDlgItem(dialog, kShowneWidthBar);
  SetScrollRange(bar, SB_CTL, 0, 1000, FALSE);
  auto last = state_parts(std::nullopt, std::nullopt);
  int pos = 0, direction = 1;
  double bytes = 0, publish_us = 0, make_us = 0, patch_us = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (pos + direction * 9 < 0 || pos + direction * 9 > 1000) direction = -direction;
    pos += direction * 9;
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    SetDlgItemTextA(dialog, kTextIdBase, std::to_string(twlxwid(pos)).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
    state.ResumeTiming();
    const Clock::time_point t0 = Clock::now();
    auto next = state_parts(std::nullopt, std::nullopt);
    const Clock::time_point t1 = Clock::now();
    const std::string patch = patch_message(*last, *next);
    const Clock::time_point t2 = Clock::now();
    last = std::move(next);
    const Clock::time_point t3 = Clock::now();
    make_us += us(t1 - t0);
    patch_us += us(t2 - t1);
    publish_us += us(t3 - t0);
    bytes += static_cast<double>(patch.size());
  }
  for (auto [name, value] : {std::pair{"make_us", make_us},
                             {"patch_us", patch_us},
                             {"publish_us", publish_us},
                             {"bytes", bytes}})
    state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
}

// The main window with the program's menu, and the Show bands dialog
// running over it while the steps are taken.
void BM_ShowBandsStateStep(benchmark::State& state) {
  platform::reset_window_system();
  register_program_resources();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "bench";
  RegisterClassA(&wc);
  const HWND main =
      CreateWindowExA(0, "bench", "vek-TESTS", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL, 0, 0,
                      1024, 768, 0, 0, 0, nullptr);
  SetMenu(main, LoadMenuA(0, "VEKMENU"));
  platform::set_end_of_input_action([&] { drag_steps(state, platform::active_dialog()); });
  if (DialogBoxParamA(0, kShowneDialog, main, nullptr, 0) == -1)
    state.SkipWithError("no Show bands dialog");
  platform::reset_window_system();
}
BENCHMARK(BM_ShowBandsStateStep)->Arg(0);
// The pause is not timed: a fixed count of steps keeps the run short.
BENCHMARK(BM_ShowBandsStateStep)->Arg(15)->Iterations(600);

}  // namespace
