/*
 * Turns a logical font description into family names to search for, and decides whether a found
 * face counts as bold or must be emboldened. It keeps no state.
 */
#include "shell/platform/gdi/font/face_names.h"

#include <array>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Script words that classic face names carry before or after the family.
constexpr std::array<std::string_view, 9> kScriptWords = {
    "Greek", "Cyr", "Cyrillic", "CE", "Baltic", "Tur", "Turkish", "Hebrew", "Arabic"};

// Removes one script word, leading or trailing: "Greek Arial" and "Arial CE" both give "Arial".
// Empty when there is none to remove.
std::string without_script_word(std::string_view face) {
  for (std::string_view word : kScriptWords) {
    // The size test demands at least one character beyond the word and its space, which also keeps
    // the indexing below in range.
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

constexpr int kDemiboldWeight = 600;
constexpr int kBoldWeight = 700;

}  // namespace

std::vector<std::string> candidate_families(const LOGFONTA& font) {
  std::string face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  std::vector<std::string> families;
  if (!face.empty()) families.push_back(face);
  std::string plain = without_script_word(face);
  if (!plain.empty()) families.push_back(plain);
  families.emplace_back(generic_family(font.lfPitchAndFamily));
  return families;
}

// Emboldening needs a requested weight of at least FW_BOLD; a light face or rules_embolden alone
// does not cause it. Asked for 700, a 400 face is emboldened and reported bold, while a 600 face
// is neither unless rules_embolden is set.
void set_boldness(FontMatch& match, const LOGFONTA& font, int face_weight, bool rules_embolden) {
  const bool asked = font.lfWeight >= FW_BOLD;
  match.embolden = asked && (rules_embolden || face_weight < kDemiboldWeight);
  match.bold = match.embolden || face_weight >= kBoldWeight;
}

}  // namespace platform
