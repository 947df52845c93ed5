// The fonts a build carries with it instead of the system's, in one folder:
// Liberation Sans regular and bold (from Debian's fonts-liberation2), the
// family that the system's rules give the program's faces ("Greek Arial",
// without its script word, is Arial, whose metric-compatible family it is).
// Used by the browser build, which has neither fontconfig nor system fonts.
#pragma once

#include <string>
#include <vector>

#include "shell/platform/gdi/font/font_resolve.h"
#include "shell/platform/winapi.h"

namespace platform {

// The carried faces that fit the description, best first, by the face-name
// rules of face_names.h: the first candidate family that names a carried
// family (or a name the system's metric aliases give it) decides; when none
// does, every carried family is a last resort, as the system's fonts are to
// fontconfig. Within a family, the face nearest in weight comes first.
std::vector<FontMatch> resolve_embedded_font(const LOGFONTA& font, const std::string& folder);

}  // namespace platform
