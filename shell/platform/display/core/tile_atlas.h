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

// Calls row(x, y, pixels, w) for every row of pixels of every tile: the row
// goes to the image at (x, y); `pixels` are w RGB pixels of the picture. The
// rows come in the picture's own order (a band of tiles at a time, each
// pixel row across the band's tiles), which memory serves fastest.
template <class RowFunction>
void for_each_tile_row(const TilePicture& picture, const TileAtlas& atlas,
                       const std::vector<int>& tiles, RowFunction row) {
  const std::size_t stride = std::size_t{3} * picture.width();
  const int n = static_cast<int>(tiles.size());
  for (int band = 0; band < n;) {
    int end = band;
    const int band_row = tiles[static_cast<std::size_t>(band)] / picture.columns();
    while (end < n && tiles[static_cast<std::size_t>(end)] / picture.columns() == band_row) ++end;
    const Rect first = picture.tile_rect(tiles[static_cast<std::size_t>(band)]);
    for (int dy = 0; dy < first.h; ++dy) {
      const std::uint8_t* line = picture.rgb() + static_cast<std::size_t>(first.y + dy) * stride;
      for (int k = band; k < end; ++k) {
        const Rect r = picture.tile_rect(tiles[static_cast<std::size_t>(k)]);
        row((k % atlas.columns) * TilePicture::tile_size,
            (k / atlas.columns) * TilePicture::tile_size + dy, line + std::size_t{3} * r.x, r.w);
      }
    }
    band = end;
  }
}

// The whole message: header, runs, then the encoded image.
std::string tile_message(TileImage encoding, const TilePicture& picture, const TileAtlas& atlas,
                         const std::vector<TileRun>& runs, const std::vector<std::uint8_t>& image);

}  // namespace platform::display
