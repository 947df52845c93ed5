// Pens. Every pen draws one pixel wide, whatever width it was given.
#include "shell/platform/gdi/gdi_object_table.h"
#include "shell/platform/gdi/recorder.h"

HPEN CreatePen(int style, int width, COLORREF color) {
  using namespace platform;
  const HPEN pen = add_gdi_object(GdiObject{GdiKind::pen, style, width, color & 0xFFFFFF, nullptr});
  record_call([&] {
    return DrawCall{"CreatePen", pen, {style, width, static_cast<long>(color)}, {}, {}};
  });
  return pen;
}
