// The image part of a tile message (see page_protocol.h), shared by the
// encodings: where each tile's square goes, and the message around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/display/core/tile_picture.h"

namespace platform::display {

enum class TileImage : std::uint8_t { png = 0, rgba = 1 };

// The image holding `tiles` squares, `columns` of them to a row.
struct TileAtlas {
  int tiles = 0;
  int columns = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels
};
TileAtlas atlas_for(const TilePicture& picture, int tiles);

// The tiles of the runs, one after another.
std::vector<int> tiles_of(const std::vector<TileRun>& runs);
// The runs of tiles in rising order, each within one row of tiles.
std::vector<TileRun> runs_of(const TilePicture& picture, const std::vector<int>& tiles);

// Calls row(tile, x, y, pixels, w) for every row of pixels of every tile, a
// tile at a time: the row goes to the image at (x, y); `pixels` are its w
// RGB pixels.
template <class RowFunction>
void for_each_tile_row(const TilePicture& picture, const TileAtlas& atlas,
                       const std::vector<int>& tiles, RowFunction row) {
  for (int k = 0; k < static_cast<int>(tiles.size()); ++k) {
    const int tile = tiles[static_cast<std::size_t>(k)];
    const Rect r = picture.tile_rect(tile);
    const int x = k % atlas.columns * TilePicture::tile_size;
    const int y = k / atlas.columns * TilePicture::tile_size;
    const std::uint8_t* pixels = picture.tile_pixels(tile);
    for (int dy = 0; dy < r.h; ++dy)
      row(tile, x, y + dy, pixels + dy * TilePicture::tile_row_bytes, r.w);
  }
}

// The whole message: header, runs, then the encoded image.
std::string tile_message(TileImage encoding, const TilePicture& picture, const TileAtlas& atlas,
                         const std::vector<TileRun>& runs, const std::vector<std::uint8_t>& image);

}  // namespace platform::display
