// The tile message around an encoded image (see page_protocol.h), shared by
// the encodings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/display/core/tile_picture.h"
#include "shell/platform/display/core/tile_rectangles.h"

namespace platform::display {

enum class TileImage : std::uint8_t { rgba = 1, palette = 2 };

// The tiles of the runs, one after another.
std::vector<int> tiles_of(const std::vector<TileRun>& runs);
// The runs of tiles in rising order, each within one row of tiles.
std::vector<TileRun> runs_of(const TilePicture& picture, const std::vector<int>& tiles);

// The whole message: header, rectangles, then the encoded image (their
// pixels, one rectangle after another).
std::string tile_message(TileImage encoding, const TilePicture& picture,
                         const std::vector<TileRectangle>& rectangles,
                         const std::vector<std::uint8_t>& image);

}  // namespace platform::display
