// One-pixel lines. A line from a to b steps along its major axis, drawing
// every pixel from a up to but not including b; at step i the minor offset is
// i*m/n rounded to nearest, halves towards b (n and m: the major and minor
// extents). Only the steps that land on the surface are visited: their range
// is found in closed form, in 128-bit arithmetic, so any int end points draw
// exactly the visible pixels of the whole line in time bounded by the surface.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "shell/platform/gdi/device_context.h"
#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// Smallest integer not below a / b, for a >= 0 and b > 0.
i128 ceil_div(i128 a, i128 b) {
  return (a + b - 1) / b;
}

// Draws the line from (x0, y0) up to (x1, y1), last pixel left out.
void draw_line(Surface& surface, i64 x0, i64 y0, i64 x1, i64 y1, COLORREF color) {
  const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  const i64 a0 = x_major ? x0 : y0, b0 = x_major ? y0 : x0;
  const i64 da = x_major ? x1 - x0 : y1 - y0, db = x_major ? y1 - y0 : x1 - x0;
  const i64 n = std::llabs(da), m = std::llabs(db);
  if (n == 0) return;
  const i64 sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  const i64 limit_a = x_major ? surface.width() : surface.height();
  const i64 limit_b = x_major ? surface.height() : surface.width();

  // Steps whose major coordinate is on the surface.
  i64 first = sa > 0 ? std::max<i64>(0, -a0) : std::max<i64>(0, a0 - (limit_a - 1));
  i64 last = sa > 0 ? std::min<i64>(n - 1, limit_a - 1 - a0) : std::min<i64>(n - 1, a0);
  // Minor offsets that are on the surface, and the steps that have them.
  const i64 q_low = sb > 0 ? -b0 : b0 - (limit_b - 1);
  const i64 q_high = sb > 0 ? limit_b - 1 - b0 : b0;
  if (m == 0) {
    if (q_low > 0 || q_high < 0) return;
  } else {
    if (q_high < 0) return;
    // Both bounds stay in 128 bits until they are known to lie within
    // [first, last], which fits 64 bits.
    const i128 reach = q_low > 0 ? ceil_div(i128{2 * q_low - 1} * n, i128{2} * m) : 0;
    if (reach > last) return;
    if (reach > first) first = static_cast<i64>(reach);
    const i128 past = ceil_div(i128{2 * q_high + 1} * n, i128{2} * m) - 1;
    if (past < last) last = static_cast<i64>(past);
  }
  if (first > last) return;

  // Offset and remainder at the first step, then the usual error stepping.
  const i128 numerator = i128{2} * first * m + n;
  i64 q = static_cast<i64>(numerator / (i128{2} * n));
  i64 r = static_cast<i64>(numerator % (i128{2} * n));
  // Every step's pixel is on the surface: the pixel moves one along the
  // major axis a step, and one along the minor axis when the offset rises.
  const i64 a_first = a0 + sa * first, b_first = b0 + sb * q;
  const int step_x = static_cast<int>(x_major ? sa : 0),
            step_y = static_cast<int>(x_major ? 0 : sa);
  const int rise_x = static_cast<int>(x_major ? 0 : sb),
            rise_y = static_cast<int>(x_major ? sb : 0);
  surface.plot_all(static_cast<int>(x_major ? a_first : b_first),
                   static_cast<int>(x_major ? b_first : a_first), last - first + 1, color,
                   [&](int& x, int& y) {
                     x += step_x;
                     y += step_y;
                     r += 2 * m;
                     if (r >= 2 * n) {
                       r -= 2 * n;
                       x += rise_x;
                       y += rise_y;
                     }
                   });
  const i64 q_first = static_cast<i64>((i128{2} * first * m + n) / (i128{2} * n));
  const i64 q_last = static_cast<i64>((i128{2} * last * m + n) / (i128{2} * n));
  const i64 a_lo = std::min(a0 + sa * first, a0 + sa * last);
  const i64 b_lo = std::min(b0 + sb * q_first, b0 + sb * q_last);
  const int along = static_cast<int>(last - first + 1),
            across = static_cast<int>(q_last - q_first + 1);
  surface.add_drawn(x_major ? Rect{static_cast<int>(a_lo), static_cast<int>(b_lo), along, across}
                            : Rect{static_cast<int>(b_lo), static_cast<int>(a_lo), across, along});
}

void draw_on_context(const DeviceContext& dc, POINT from, POINT to) {
  if (Surface* surface = context_surface(dc))
    draw_line(*surface, from.x, from.y, to.x, to.y, pen_color(dc));
}

}  // namespace

}  // namespace platform

using namespace platform;

BOOL MoveToEx(HDC dc, int x, int y, POINT* old_point) {
  record_call([&] { return DrawCall{"MoveToEx", dc, {x, y}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  if (!context) return FALSE;
  if (old_point) *old_point = context->position;
  context->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  record_call([&] { return DrawCall{"LineTo", dc, {x, y}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  if (!context) return FALSE;
  draw_on_context(*context, context->position, POINT{x, y});
  context->position = POINT{x, y};
  return TRUE;
}

// Each segment leaves out its end, which the next segment starts with, so
// only the polyline's last point is left out. The current position is
// neither used nor moved.
BOOL Polyline(HDC dc, const POINT* points, int count) {
  record_call([&] {
    DrawCall call{"Polyline", dc, {count}, {}, {}};
    if (points && count > 0) call.points.assign(points, points + count);
    return call;
  });
  DeviceContext* context = find_device_context(dc);
  if (!context || !points || count < 2) return FALSE;
  for (int i = 1; i < count; ++i) draw_on_context(*context, points[i - 1], points[i]);
  return TRUE;
}
