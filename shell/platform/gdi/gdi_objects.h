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
  int ascent = 0;          // pixels from the top of the cell to the baseline
};

struct BrushInfo {
  bool valid = false;
  COLORREF color = 0;
};

PenInfo pen_info(HPEN pen);          // created and stock pens
FontInfo font_info(HFONT font);      // created and stock fonts
BrushInfo brush_info(HBRUSH brush);  // stock brushes

// What CreateFontIndirectA would make of a description, without creating a
// font (no handle is used up); valid is false when no usable font exists.
FontInfo measure_font(const LOGFONTA& font);

// The stock objects that GetStockObject hands out, by the classic indexes
// (BLACK_BRUSH is one of them). A fresh device context selects the white
// brush, the black pen and the system font.
constexpr int kStockWhiteBrush = 0;
constexpr int kStockLightGrayBrush = 1;
constexpr int kStockGrayBrush = 2;
constexpr int kStockDarkGrayBrush = 3;
constexpr int kStockBlackBrush = BLACK_BRUSH;
constexpr int kStockWhitePen = 6;
constexpr int kStockBlackPen = 7;
constexpr int kStockSystemFont = 13;

}  // namespace platform
