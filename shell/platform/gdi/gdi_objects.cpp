// What the drawing layer tells of the objects it created.
#include "shell/platform/gdi/gdi_objects.h"

#include "shell/platform/gdi/gdi_object_table.h"

namespace platform {

PenInfo pen_info(HPEN pen) {
  const GdiObject* object = find_gdi_object(pen);
  // A handle of another kind is answered like an unknown one, with valid left false.
  if (!object || object->kind != GdiKind::pen) return PenInfo{};
  return PenInfo{true, object->pen_style, object->pen_width, object->color};
}

BrushInfo brush_info(HBRUSH handle) {
  const GdiObject* object = find_gdi_object(handle);
  if (!object || object->kind != GdiKind::brush) return BrushInfo{};
  return BrushInfo{true, object->color};
}

FontInfo font_info(HFONT font) {
  const GdiObject* object = find_gdi_object(font);
  // A font object may lack a face, and then there is nothing to report.
  if (!object || object->kind != GdiKind::font || !object->font) return FontInfo{};
  return object->font->info();
}

FontInfo measure_font(const LOGFONTA& font) {
  // The face lives only for this call; its info is copied out before it is released.
  auto face = FontFace::open(font);
  return face ? face->info() : FontInfo{};
}

}  // namespace platform
