// Finds the font files that best fit a logical font description, through
// fontconfig.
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

// The candidates in order of preference; empty when fontconfig knows no font.
std::vector<FontMatch> resolve_font(const LOGFONTA& font);

}  // namespace platform
