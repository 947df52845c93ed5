#include "shell/platform/gdi/font/font_resolve.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace platform {

namespace {

// Script words that classic face names carry before or after the family.
constexpr std::array<std::string_view, 9> kScriptWords = {
    "Greek", "Cyr", "Cyrillic", "CE", "Baltic", "Tur", "Turkish", "Hebrew", "Arabic"};

std::string without_script_word(std::string_view face) {
  for (std::string_view word : kScriptWords) {
    if (face.size() > word.size() + 1 && face.substr(0, word.size()) == word &&
        face[word.size()] == ' ')
      return std::string(face.substr(word.size() + 1));
    if (face.size() > word.size() + 1 && face.substr(face.size() - word.size()) == word &&
        face[face.size() - word.size() - 1] == ' ')
      return std::string(face.substr(0, face.size() - word.size() - 1));
  }
  return {};
}

// The generic family of bits 4 to 7 of the pitch-and-family byte.
const char* generic_family(BYTE pitch_and_family) {
  switch (pitch_and_family & 0xF0) {
    case 0x10:
      return "serif";
    case 0x30:
      return "monospace";
    case 0x40:
      return "cursive";
    case 0x50:
      return "fantasy";
    default:
      return "sans-serif";
  }
}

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

// The family names to ask for, most wanted first: the face as asked, the face
// without its script word ("Greek Arial" is Arial for Greek text), then the
// generic family of the pitch-and-family byte.
std::vector<std::string> candidate_families(const LOGFONTA& font) {
  std::string face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  std::vector<std::string> families;
  if (!face.empty()) families.push_back(face);
  std::string plain = without_script_word(face);
  if (!plain.empty()) families.push_back(plain);
  families.emplace_back(generic_family(font.lfPitchAndFamily));
  return families;
}

}  // namespace

std::vector<FontMatch> resolve_font(const LOGFONTA& font) {
  std::vector<FontMatch> matches;
  // Fontconfig's configuration is released at exit: without FcFini a part
  // of it is left unreachable, which leak checkers report.
  static const bool ready = FcInit() && std::atexit(FcFini) == 0;
  if (!ready) return matches;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  for (const std::string& family : candidate_families(font))
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const bool bold = font.lfWeight >= FW_BOLD;
  FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                      font.lfWeight > 0 ? FcWeightFromOpenType(font.lfWeight) : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
  if (!sorted) return matches;
  for (int i = 0; i < sorted->nfont; ++i) {
    std::unique_ptr<FcPattern, PatternDeleter> prepared(
        FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
    if (!prepared) continue;
    FontMatch match;
    match.file = string_of(prepared.get(), FC_FILE);
    if (match.file.empty()) continue;
    FcPatternGetInteger(prepared.get(), FC_INDEX, 0, &match.index);
    match.family = string_of(prepared.get(), FC_FAMILY);
    match.style = string_of(prepared.get(), FC_STYLE);
    // The face's own weight; fontconfig's rules may already ask for emboldening.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(sorted->fonts[i], FC_WEIGHT, 0, &weight);
    FcBool embolden = FcFalse;
    FcPatternGetBool(prepared.get(), FC_EMBOLDEN, 0, &embolden);
    match.embolden = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
    match.bold = match.embolden || weight >= FC_WEIGHT_BOLD;
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace platform
