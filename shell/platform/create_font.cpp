// Fonts from logical font descriptions.
#include <cstring>

#include "shell/platform/gdi_object_table.h"
#include "shell/platform/gdi_objects.h"
#include "shell/platform/recorder.h"

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  using namespace platform;
  std::shared_ptr<FontFace> face;
  if (font) face = FontFace::open(*font);
  // A null description or a face that does not open gives handle 0, and nothing enters the object
  // table.
  const HFONT handle = face ? add_gdi_object(GdiObject{GdiKind::font, PS_SOLID, 0, 0, face}) : 0;
  // Recorded on failure too, with handle 0; a null description leaves the arguments and text
  // empty.
  DrawCall call{"CreateFontIndirectA", handle, {}, {}, {}};
  if (font) {
    call.args = {font->lfHeight, font->lfWidth, font->lfWeight};
    // The bound matters when the name fills the whole array without a NUL.
    call.text.assign(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
  }
  record_call(std::move(call));
  return handle;
}

namespace platform {

FontInfo font_info(HFONT font) {
  const GdiObject* object = find_gdi_object(font);
  if (!object || object->kind != GdiKind::font || !object->font) return FontInfo{};
  return object->font->info();
}

// Opens the face without adding a GDI object, so there is no handle to delete.
FontInfo measure_font(const LOGFONTA& font) {
  auto face = FontFace::open(font);
  return face ? face->info() : FontInfo{};
}

}  // namespace platform
