// PatBlt: a rectangle of the surface combined bit by bit with the brush under
// the raster operation's ternary code (bits 16 to 23). Result bit for brush
// bit P, source bit S and destination bit D: bit (P<<2 | S<<1 | D) of the code.
// There is no source here, so S is 0 and only bits 0, 1, 4 and 5 count.
#include <cstdint>
#include <utility>

#include "shell/platform/gdi/device_context.h"
#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {

// For a fixed brush byte p the result is (zero_d & ~d) | (one_d & d): zero_d
// holds the result bits where D is 0, one_d where D is 1.
struct ByteRop {
  std::uint8_t zero_d;
  std::uint8_t one_d;
};

ByteRop byte_rop(unsigned code, std::uint8_t p) {
  auto bit = [code](int index) { return (code >> index) & 1u; };
  const std::uint8_t not_p = static_cast<std::uint8_t>(~p);
  return ByteRop{static_cast<std::uint8_t>((bit(0) ? not_p : 0) | (bit(4) ? p : 0)),
                 static_cast<std::uint8_t>((bit(1) ? not_p : 0) | (bit(5) ? p : 0))};
}

}  // namespace

}  // namespace platform

using namespace platform;

// A negative width or height extends the rectangle to the left or upwards
// from (x, y), as on the classic platform.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  record_call([&] {
    return DrawCall{"PatBlt", dc, {x, y, width, height, static_cast<long>(rop)}, {}, {}};
  });
  DeviceContext* context = find_device_context(dc);
  if (!context) return FALSE;
  Surface* surface = context_surface(*context);
  if (!surface) return TRUE;

  std::int64_t left = x, right = std::int64_t{x} + width;
  std::int64_t top = y, bottom = std::int64_t{y} + height;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);

  const unsigned code = (rop >> 16) & 0xFF;
  const COLORREF brush = brush_color(*context);
  const ByteRop channel[3] = {byte_rop(code, static_cast<std::uint8_t>(GetRValue(brush))),
                              byte_rop(code, static_cast<std::uint8_t>(GetGValue(brush))),
                              byte_rop(code, static_cast<std::uint8_t>(GetBValue(brush)))};
  if (channel[0].zero_d == channel[0].one_d && channel[1].zero_d == channel[1].one_d &&
      channel[2].zero_d == channel[2].one_d) {
    // The result does not depend on the destination (black, white, pattern
    // copy): a plain fill.
    surface->fill(left, top, right, bottom,
                  RGB(channel[0].zero_d, channel[1].zero_d, channel[2].zero_d));
    return TRUE;
  }
  const Rect area = surface->clip(left, top, right, bottom);
  if (area.empty()) return TRUE;
  const std::size_t stride = static_cast<std::size_t>(surface->width()) * 3;
  for (int row = area.y; row < area.y + area.h; ++row) {
    std::uint8_t* p =
        surface->rgb() + static_cast<std::size_t>(row) * stride + std::size_t{3} * area.x;
    for (int col = 0; col < area.w; ++col, p += 3) {
      bool changed = false;
      for (int c = 0; c < 3; ++c) {
        const auto result =
            static_cast<std::uint8_t>((channel[c].zero_d & ~p[c]) | (channel[c].one_d & p[c]));
        changed |= result != p[c];
        p[c] = result;
      }
      if (changed) surface->mark_changed(area.x + col, row);
    }
  }
  surface->add_drawn(area);
  return TRUE;
}
