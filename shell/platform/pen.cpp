// Pens. Every pen draws one pixel wide, whatever width it was given.
#include "shell/platform/gdi_object_table.h"
#include "shell/platform/gdi_objects.h"
#include "shell/platform/recorder.h"

HPEN CreatePen(int style, int width, COLORREF color) {
  using namespace platform;
  const HPEN pen = add_gdi_object(GdiObject{GdiKind::pen, style, width, color & 0xFFFFFF, nullptr});
  record_call(DrawCall{"CreatePen", pen, {style, width, static_cast<long>(color)}, {}, {}});
  return pen;
}

namespace platform {

PenInfo pen_info(HPEN pen) {
  const GdiObject* object = find_gdi_object(pen);
  if (!object || object->kind != GdiKind::pen) return PenInfo{};
  return PenInfo{true, object->pen_style, object->pen_width, object->color};
}

}  // namespace platform
