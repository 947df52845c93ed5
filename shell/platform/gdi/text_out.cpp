// TextOutA: the text's character cell has its top-left corner at (x, y).
// Glyphs are blended in the text colour by their coverage, within the rows
// of the cell (a descender's antialiased edge may reach a fraction of a pixel
// past it); in opaque mode the cells are filled with the background colour
// first. The current position is not used.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "shell/platform/gdi/device_context.h"
#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {

using i64 = std::int64_t;

// ink * a + dst * (255 - a), divided by 255 and rounded: exact for bytes.
inline std::uint8_t mix(unsigned ink, unsigned dst, unsigned a) {
  const unsigned t = ink * a + dst * (255 - a) + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Blends a glyph whose bitmap's top-left pixel lands at (left, top), on the
// surface rows from row_min up to row_end.
void blend(Surface& surface, const GlyphBitmap& glyph, i64 left, i64 top, i64 row_min, i64 row_end,
           COLORREF color) {
  const Rect area = surface.clip(left, std::max(top, row_min), left + glyph.width,
                                 std::min(top + glyph.rows, row_end));
  if (area.empty()) return;
  const i64 col0 = area.x - left, col1 = col0 + area.w;
  const i64 row0 = area.y - top, row1 = row0 + area.h;
  const unsigned ink[3] = {static_cast<unsigned>(GetRValue(color)),
                           static_cast<unsigned>(GetGValue(color)),
                           static_cast<unsigned>(GetBValue(color))};
  const std::size_t stride = static_cast<std::size_t>(surface.width()) * 3;
  for (i64 row = row0; row < row1; ++row) {
    const std::uint8_t* coverage = &glyph.coverage[static_cast<std::size_t>(row * glyph.width)];
    std::uint8_t* p = surface.rgb() + static_cast<std::size_t>(top + row) * stride +
                      static_cast<std::size_t>(left + col0) * 3;
    for (i64 col = col0; col < col1; ++col, p += 3) {
      const unsigned a = coverage[col];
      if (a == 0) continue;  // as mix would leave it; most of a glyph's box is empty
      const std::uint8_t mixed[3] = {mix(ink[0], p[0], a), mix(ink[1], p[1], a),
                                     mix(ink[2], p[2], a)};
      if (mixed[0] == p[0] && mixed[1] == p[1] && mixed[2] == p[2]) continue;
      p[0] = mixed[0];
      p[1] = mixed[1];
      p[2] = mixed[2];
      surface.mark_changed(static_cast<int>(left + col), static_cast<int>(top + row));
    }
  }
  surface.add_drawn(area);
}

void draw_text(Surface& surface, const DeviceContext& dc, FontFace& font, i64 x, i64 y,
               const unsigned char* text, int length) {
  // Pen positions keep the fractional advances, so a string is as wide as
  // the sum of its advances.
  const i64 cell = font.info().cell_height;
  if (dc.background_mode == OPAQUE) {
    double width = 0;
    for (int i = 0; i < length; ++i) width += font.advance(text[i]);
    surface.fill(x, y, x + std::lround(width), y + cell, dc.background_color);
  }
  const i64 baseline = y + font.info().ascent;
  double pen = 0;
  for (int i = 0; i < length; ++i) {
    const GlyphBitmap& glyph = font.glyph(text[i]);
    blend(surface, glyph, x + std::lround(pen) + glyph.left, baseline - glyph.top, y, y + cell,
          dc.text_color);
    pen += font.advance(text[i]);
  }
}

}  // namespace

}  // namespace platform

using namespace platform;

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  record_call([&] {
    DrawCall call{"TextOutA", dc, {x, y}, {}, {}};
    if (text && length > 0) call.text.assign(text, static_cast<std::size_t>(length));
    return call;
  });
  DeviceContext* context = find_device_context(dc);
  if (!context || length < 0 || (!text && length > 0)) return FALSE;
  Surface* surface = context_surface(*context);
  FontFace* font = selected_font(*context);
  if (surface && font && length > 0)
    draw_text(*surface, *context, *font, x, y, reinterpret_cast<const unsigned char*>(text),
              length);
  return TRUE;
}
