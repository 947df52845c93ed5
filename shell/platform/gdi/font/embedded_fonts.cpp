/*
 * Answers a font description from a fixed table of font files. The candidate names from
 * face_names.h are tried in order against the table; the first hit decides the family, whose faces
 * are then sorted by nearness in weight and turned into matches with paths inside the given
 * folder.
 */
#include "shell/platform/gdi/font/embedded_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "shell/platform/gdi/font/face_names.h"

namespace platform {

namespace {

struct CarriedFace {
  const char* file;
  const char* style;
  int weight;  // OpenType
};

struct CarriedFamily {
  const char* family;
  std::initializer_list<std::string_view> names;  // the family's own name and its aliases
  std::initializer_list<CarriedFace> faces;
};

const CarriedFamily kCarried[] = {
    {"Liberation Sans",
     {"Liberation Sans", "Arial"},
     {{"LiberationSans-Regular.ttf", "Regular", 400}, {"LiberationSans-Bold.ttf", "Bold", 700}}},
};

// The comparison is exact, case included. The result points into the static table.
const CarriedFamily* named(const std::string& name) {
  for (const CarriedFamily& f : kCarried)
    if (std::find(f.names.begin(), f.names.end(), name) != f.names.end()) return &f;
  return nullptr;
}

void add_faces(std::vector<FontMatch>& matches, const CarriedFamily& family, const LOGFONTA& font,
               const std::string& folder) {
  // A weight of zero or less means none was asked for and counts as normal.
  const int wanted = font.lfWeight > 0 ? static_cast<int>(font.lfWeight) : FW_NORMAL;
  std::vector<CarriedFace> faces(family.faces);
  // For a wanted 600 the distances are 200 and 100, so bold leads; at 550 they tie and the stable
  // sort keeps the table's order, regular first.
  std::stable_sort(faces.begin(), faces.end(),
                   [wanted](const CarriedFace& a, const CarriedFace& b) {
                     return std::abs(a.weight - wanted) < std::abs(b.weight - wanted);
                   });
  for (const CarriedFace& face : faces) {
    FontMatch match;
    match.file = folder + "/" + face.file;
    match.family = family.family;
    match.style = face.style;
    set_boldness(match, font, face.weight);
    matches.push_back(std::move(match));
  }
}

}  // namespace

std::vector<FontMatch> resolve_embedded_font(const LOGFONTA& font, const std::string& folder) {
  std::vector<FontMatch> matches;
  for (const std::string& name : candidate_families(font))
    if (const CarriedFamily* family = named(name)) {
      add_faces(matches, *family, font, folder);
      return matches;
    }
  for (const CarriedFamily& family : kCarried) add_faces(matches, family, font, folder);
  return matches;
}

}  // namespace platform
