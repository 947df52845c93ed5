#include "shell/platform/gdi/font/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/platform/gdi/font/font_resolve.h"

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;
// Larger sizes are drawn at this size: one glyph bitmap stays below a megabyte.
constexpr int kMaxPixels = 1000;

// English letter frequencies per 1000 for a to z, then the space: the classic
// average character width weights the advances with them.
constexpr std::array<int, 27> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63,
                                                3,  6,  35, 20, 56,  56, 17, 4,  49,
                                                56, 71, 31, 10, 18,  3,  18, 2,  166};

// The library lives as long as the process: faces are released by static
// destructors whose order against it would otherwise be unknown.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

int clamp_pixels(LONG v) {
  return static_cast<int>(std::min<long>(std::labs(static_cast<long>(v)), kMaxPixels));
}

double advance_units(FT_Face face, FT_ULong c) {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<double>(advance);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const LOGFONTA& font) {
  if (!library()) return nullptr;
  for (const FontMatch& match : resolve_font(font)) {
    FT_Face face = nullptr;
    if (FT_New_Face(library(), match.file.c_str(), match.index, &face) != 0) continue;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || !face->charmap) {
      FT_Done_Face(face);
      continue;
    }
    std::unique_ptr<FontFace> result(new FontFace(face, font, match.embolden));
    result->info_.family = match.family;
    result->info_.style = match.style;
    result->info_.file = match.file;
    result->info_.bold = match.bold;
    return result;
  }
  return nullptr;
}

FontFace::FontFace(FT_FaceRec_* face, const LOGFONTA& font, bool embolden)
    : face_(face), embolden_(embolden) {
  // The cell is the font's Windows ascent and descent where it has them.
  double ascent_units = face->ascender;
  double descent_units = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_units = os2->usWinAscent;
    descent_units = os2->usWinDescent;
  }
  const double cell_units = std::max(ascent_units + descent_units, 1.0);

  int cell = kDefaultCellHeight;
  if (font.lfHeight > 0) {
    cell = clamp_pixels(font.lfHeight);
    y_scale_ = cell / cell_units;
  } else {
    // A negative height asks for the em size instead of the cell.
    y_scale_ = font.lfHeight < 0 ? clamp_pixels(font.lfHeight) / double(face->units_per_EM)
                                 : kDefaultCellHeight / cell_units;
    cell = std::max(1, static_cast<int>(std::lround(cell_units * y_scale_)));
  }

  double weighted = 0;
  for (int i = 0; i < 27; ++i)
    weighted += kLetterWeights[i] * advance_units(face, i < 26 ? 'a' + i : ' ');
  const double average_units = weighted / 1000.0;
  x_scale_ = font.lfWidth != 0 && average_units > 0 ? clamp_pixels(font.lfWidth) / average_units
                                                    : y_scale_;
  for (int c = 0; c < 256; ++c) advances_[c] = advance_units(face, c) * x_scale_;

  info_.valid = true;
  info_.requested_face.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  info_.cell_height = cell;
  info_.ascent = std::min(cell, static_cast<int>(std::lround(ascent_units * cell / cell_units)));
  info_.avg_char_width = static_cast<int>(std::lround(average_units * x_scale_));
}

FontFace::~FontFace() {
  FT_Done_Face(face_);
}

const GlyphBitmap& FontFace::glyph(unsigned char c) {
  if (!glyphs_[c]) glyphs_[c] = std::make_unique<GlyphBitmap>(render(c));
  return *glyphs_[c];
}

// Outlines are loaded in font units and scaled here, so that both axes get
// exactly the fractional scale of the description (no rounding to whole
// pixels per em, no hinting).
GlyphBitmap FontFace::render(unsigned char c) const {
  GlyphBitmap bitmap;
  FT_GlyphSlot slot = face_->glyph;
  if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) !=
          0 ||
      slot->format != FT_GLYPH_FORMAT_OUTLINE)
    return bitmap;
  FT_Matrix scale{static_cast<FT_Fixed>(std::lround(x_scale_ * 64 * 65536)), 0, 0,
                  static_cast<FT_Fixed>(std::lround(y_scale_ * 64 * 65536))};
  FT_Outline_Transform(&slot->outline, &scale);
  if (embolden_)
    FT_Outline_Embolden(&slot->outline,
                        static_cast<FT_Pos>(std::lround(face_->units_per_EM * y_scale_ * 64 / 24)));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& image = slot->bitmap;
  if (image.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap;
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  bitmap.width = static_cast<int>(image.width);
  bitmap.rows = static_cast<int>(image.rows);
  bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
  for (int row = 0; row < bitmap.rows; ++row) {
    const unsigned char* src = image.buffer + static_cast<std::ptrdiff_t>(row) * image.pitch;
    std::copy(src, src + bitmap.width,
              bitmap.coverage.begin() + std::ptrdiff_t{row} * bitmap.width);
  }
  return bitmap;
}

}  // namespace platform
