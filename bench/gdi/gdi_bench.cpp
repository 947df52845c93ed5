// Speed of the drawing layer's costly calls: a line of text and the PNG of a
// whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"

namespace {

// Both benchmarks create their surface under this number and destroy it at the end, so each starts
// with a new one.
constexpr HWND kWindow = 1;

// The LOGFONTA starts zeroed, so the fields not set here stay 0.
HFONT run_file_font() {
  LOGFONTA lf{};
  lf.lfHeight = 20;
  lf.lfWidth = 10;
  lf.lfWeight = FW_BOLD;
  lf.lfPitchAndFamily = 0x22;
  std::strcpy(lf.lfFaceName, "Greek Arial");
  return CreateFontIndirectA(&lf);
}

// A frame like the program's: black, with axes, a few curves and labels.
void draw_plot(HDC dc) {
  PatBlt(dc, 0, 0, 1024, 768, BLACKNESS);
  SelectObject(dc, CreatePen(PS_SOLID, 0, RGB(255, 255, 255)));
  MoveToEx(dc, 50, 700, nullptr);
  LineTo(dc, 1000, 700);
  MoveToEx(dc, 50, 700, nullptr);
  LineTo(dc, 50, 50);
  for (int curve = 0; curve < 4; ++curve) {
    // Red is 80 * curve, which fits a byte up to curve 3 (240); a fifth curve would give 320.
    SelectObject(dc, CreatePen(PS_SOLID, 0, RGB(80 * curve, 255 - 60 * curve, 128)));
    // One point for each pixel column from 50 to 1000, the span of the x axis; y stays within 150
    // to 650, inside the y axis.
    POINT points[951];
    for (int i = 0; i < 951; ++i)
      points[i] = POINT{50 + i, 400 - static_cast<int>(250 * std::sin(i * (curve + 1) * 0.01))};
    Polyline(dc, points, 951);
  }
  SelectObject(dc, run_file_font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  for (int i = 0; i < 10; ++i) TextOutA(dc, 60, 60 + 30 * i, "psi(x) at E= 1.2345 eV", 22);
}

// Font, colour and background mode are set before the loop, so the time is that of TextOutA alone,
// drawing over the same spot each pass.
void BM_TextOutLine(benchmark::State& state) {
  platform::create_client_surface(kWindow, 1024, 768);
  const HDC dc = GetDC(kWindow);
  SelectObject(dc, run_file_font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  const char text[] = "ee= 1.23456789 eV  yyp(L)= -0.001234567";  // 40 characters
  for (auto _ : state) TextOutA(dc, 20, 700, text, 40);
  ReleaseDC(kWindow, dc);
  platform::destroy_client_surface(kWindow);
}
BENCHMARK(BM_TextOutLine)->Unit(benchmark::kMicrosecond);

// The frame is drawn once, untimed; the loop encodes that same picture again and again, with the
// benchmark's argument passed on as the last one of encode_png.
void BM_EncodeFullFramePng(benchmark::State& state) {
  const platform::Surface* s = platform::create_client_surface(kWindow, 1024, 768);
  const HDC dc = GetDC(kWindow);
  draw_plot(dc);
  ReleaseDC(kWindow, dc);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png =
        platform::encode_png(*s, platform::Rect{0, 0, 1024, 768}, static_cast<int>(state.range(0)));
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  // The size from the last pass, not a sum: the frame does not change between passes.
  state.counters["png_bytes"] = static_cast<double>(bytes);
  platform::destroy_client_surface(kWindow);
}
BENCHMARK(BM_EncodeFullFramePng)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
