// Fonts from logical font descriptions.
#include <cstring>

#include "shell/platform/gdi/gdi_object_table.h"
#include "shell/platform/gdi/recorder.h"

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  using namespace platform;
  std::shared_ptr<FontFace> face;
  if (font) face = FontFace::open(*font);
  // Without a description or a loadable face the result is 0 and no handle is used up.
  const HFONT handle = face ? add_gdi_object(GdiObject{GdiKind::font, PS_SOLID, 0, 0, face}) : 0;
  record_call([&] {
    DrawCall call{"CreateFontIndirectA", handle, {}, {}, {}};
    if (font) {
      call.args = {font->lfHeight, font->lfWidth, font->lfWeight};
      // The name may fill all LF_FACESIZE bytes with no terminator, so its length is bounded.
      call.text.assign(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    }
    return call;
  });
  return handle;
}
