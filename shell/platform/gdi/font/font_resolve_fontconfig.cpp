// The resolver of the native build: the system's fonts, through fontconfig.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

#include "shell/platform/gdi/font/face_names.h"
#include "shell/platform/gdi/font/font_resolve.h"

namespace platform {

namespace {

// The string belongs to the pattern, so it is copied before the pattern can be destroyed. A
// missing property gives an empty string.
std::string string_of(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

std::vector<FontMatch> resolve_font(const LOGFONTA& font) {
  std::vector<FontMatch> matches;
  // Fontconfig's configuration is released at exit: without FcFini a part
  // of it is left unreachable, which leak checkers report.
  static const bool ready = FcInit() && std::atexit(FcFini) == 0;
  if (!ready) return matches;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  // Each call appends, so the order of the candidates becomes the order of preference.
  for (const std::string& family : candidate_families(font))
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Fontconfig has a weight scale of its own, where regular is 80 and bold 200, so the OpenType
  // number is converted first.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                      font.lfWeight > 0 ? FcWeightFromOpenType(font.lfWeight) : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must come before the sort: the first applies the configured rules, such as
  // family aliases, and the second fills in what is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  // The first FcTrue trims the list, dropping fonts that add no characters to those already ahead
  // of them.
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
  if (!sorted) return matches;
  for (int i = 0; i < sorted->nfont; ++i) {
    // Preparing merges the request with the font and applies the rules meant for fonts, which is
    // where an embolden flag can appear.
    std::unique_ptr<FcPattern, PatternDeleter> prepared(
        FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
    if (!prepared) continue;
    FontMatch match;
    match.file = string_of(prepared.get(), FC_FILE);
    // A match without a file could not be opened, so it is skipped and the next font moves up.
    if (match.file.empty()) continue;
    FcPatternGetInteger(prepared.get(), FC_INDEX, 0, &match.index);
    match.family = string_of(prepared.get(), FC_FAMILY);
    match.style = string_of(prepared.get(), FC_STYLE);
    // The face's own weight; fontconfig's rules may already ask for emboldening.
    int weight = FC_WEIGHT_REGULAR;
    // This is read from the sorted font rather than the prepared pattern, and stays regular when
    // the font names no weight.
    FcPatternGetInteger(sorted->fonts[i], FC_WEIGHT, 0, &weight);
    FcBool embolden = FcFalse;
    FcPatternGetBool(prepared.get(), FC_EMBOLDEN, 0, &embolden);
    set_boldness(match, font, FcWeightToOpenType(weight), embolden);
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace platform
