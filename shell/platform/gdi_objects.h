// What the drawing layer knows of the pens and fonts it created.
#pragma once

#include <string>

#include "shell/platform/winapi.h"

namespace platform {

struct PenInfo {
  bool valid = false;
  int style = 0;
  int width = 0;
  COLORREF color = 0;
};

struct FontInfo {
  bool valid = false;
  std::string requested_face;  // lfFaceName as asked
  std::string family;          // the family that was found
  std::string style;           // e.g. "Bold"
  std::string file;            // the font file
  bool bold = false;
  int cell_height = 0;     // pixels, as drawn
  int avg_char_width = 0;  // pixels, as drawn
};

PenInfo pen_info(HPEN pen);
FontInfo font_info(HFONT font);

}  // namespace platform
