// The rectangles that tile messages carry their tiles in (see
// page_protocol.h): runs of the same columns in consecutive rows of tiles
// make one rectangle. The tiles that change from one picture to the next
// mostly stand in columns (the curves of a view move sideways), so a few
// dozen rectangles hold a thousand tiles, and a page puts each rectangle
// with one call.
#pragma once

#include <vector>

#include "shell/platform/display/core/tile_picture.h"

namespace platform::display {

struct TileRectangle {
  int first = 0;    // its top left tile
  int columns = 0;  // tiles across
  int rows = 0;     // tiles down
  bool operator==(const TileRectangle&) const = default;
};

// In the order of their first runs. `columns`: the surface's width in tiles;
// `runs` as TilePicture::changed_since gives them.
std::vector<TileRectangle> rectangles_of(int columns, const std::vector<TileRun>& runs);

}  // namespace platform::display
