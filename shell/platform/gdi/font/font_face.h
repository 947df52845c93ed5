// A font as the drawing layer draws it: a FreeType face scaled so that its
// character cell and average character width are those of a logical font
// description, with the bitmaps of its glyphs kept once rendered.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/platform/gdi/gdi_objects.h"
#include "shell/platform/winapi.h"

struct FT_FaceRec_;

namespace platform {

struct GlyphBitmap {
  int left = 0;  // columns from the pen position to the bitmap's first column
  int top = 0;   // rows from the baseline up to the bitmap's first row
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // rows of width bytes, 0 (none) to 255 (full)
};

class FontFace {
 public:
  // The best candidate that FreeType can load; null when there is none at all.
  static std::unique_ptr<FontFace> open(const LOGFONTA& font);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontInfo& info() const { return info_; }
  double advance(unsigned char c) const { return advances_[c]; }  // pixels, not rounded
  const GlyphBitmap& glyph(unsigned char c);

 private:
  FontFace(FT_FaceRec_* face, const LOGFONTA& font, bool embolden);
  GlyphBitmap render(unsigned char c) const;

  FT_FaceRec_* face_;
  bool embolden_;
  double x_scale_ = 0;  // pixels per font unit
  double y_scale_ = 0;
  FontInfo info_;
  std::array<double, 256> advances_{};
  std::array<std::unique_ptr<GlyphBitmap>, 256> glyphs_;
};

}  // namespace platform
