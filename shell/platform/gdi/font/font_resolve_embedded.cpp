// The resolver of the browser build: the fonts the site carries, which the
// page puts into the program's file system at TUNWEL_FONT_FOLDER.
#include "shell/platform/gdi/font/embedded_fonts.h"
#include "shell/platform/gdi/font/font_resolve.h"

namespace platform {

std::vector<FontMatch> resolve_font(const LOGFONTA& font) {
  return resolve_embedded_font(font, TUNWEL_FONT_FOLDER);
}

}  // namespace platform
