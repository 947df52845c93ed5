// The face-name rules that every font resolver follows, whatever fonts it
// searches: which family names to ask for, most wanted first, and when a
// face that was found is drawn bold.
#pragma once

#include <string>
#include <vector>

#include "shell/platform/gdi/font/font_resolve.h"
#include "shell/platform/winapi.h"

namespace platform {

// The face as asked, the face without its script word ("Greek Arial" is
// Arial for Greek text), then the generic family of the pitch-and-family
// byte ("sans-serif", "serif", "monospace", "cursive" or "fantasy").
std::vector<std::string> candidate_families(const LOGFONTA& font);

// Sets match.bold and match.embolden for a face of the given OpenType weight
// (400 regular, 700 bold): a face lighter than demibold is made bold when
// bold was asked for, or when the resolver's own rules say so.
void set_boldness(FontMatch& match, const LOGFONTA& font, int face_weight,
                  bool rules_embolden = false);

}  // namespace platform
