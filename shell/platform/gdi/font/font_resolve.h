// Finds the font files that best fit a logical font description: through
// fontconfig in the native build (font_resolve_fontconfig.cpp), among the
// fonts the site carries in the browser build (font_resolve_embedded.cpp).
#pragma once

#include <string>
#include <vector>

#include "shell/platform/winapi.h"

namespace platform {

struct FontMatch {
  std::string file;
  int index = 0;  // face index inside the file
  std::string family;
  std::string style;
  bool bold = false;      // drawn bold: a bold face, or one made bold
  bool embolden = false;  // bold was asked for and the face is not bold itself
};

// The candidates in order of preference; empty when there is no font at all.
std::vector<FontMatch> resolve_font(const LOGFONTA& font);

}  // namespace platform
