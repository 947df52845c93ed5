// The picture as the pages were last sent it, in square tiles, each stamped
// with the number of the publish that last changed it. A page that has been
// sent everything up to stamp N lacks exactly the tiles stamped after N, so
// one picture serves every page however far behind it is. Each tile's pixels
// lie together, so that encoding the tiles that changed reads few cache
// lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/platform/gdi/surface.h"

namespace platform::display {

// Tiles first .. first + count - 1, all in one row of tiles.
struct TileRun {
  int first = 0;
  int count = 0;
  bool operator==(const TileRun&) const = default;
};

class TilePicture {
 public:
  static constexpr int tile_size = 8;
  // Tiles are numbered in 16 bits on the way to a page: a surface with more
  // (past 4096x4096 pixels) is not taken.
  static constexpr int max_tiles = 65535;

  // Takes the surface's pixels inside `area`: the tiles there that differ
  // are copied and stamped with the next stamp. A surface of another size
  // than the picture (the first one among them) is taken whole. Returns
  // whether any tile changed.
  bool take(const Surface& surface, const Rect& area);
  // The same for the tiles over the surface's changed cells: for the
  // surface the picture was last taken from, whose damage was cleared then.
  bool take_changes(const Surface& surface);

  // The stamp of the latest change (0: no picture yet).
  unsigned long stamp() const { return stamp_; }
  // The tiles stamped after `seen`, in rising order.
  std::vector<TileRun> changed_since(unsigned long seen) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int columns() const { return columns_; }  // tiles in a row
  int rows() const { return rows_; }
  // The tile's pixels: tile_size rows of tile_row_bytes, top down, RGB; of
  // a tile cut at the picture's edge, the first tile_rect(tile).w pixels of
  // its first tile_rect(tile).h rows.
  static constexpr std::size_t tile_row_bytes = 3 * tile_size;
  const std::uint8_t* tile_pixels(int tile) const {
    return &pixels_[static_cast<std::size_t>(tile) * tile_size * tile_row_bytes];
  }
  // The tile's one colour (0xRRGGBB) when all its pixels have it; `mixed`
  // otherwise. Most tiles of these pictures are of one colour (black).
  static constexpr std::uint32_t mixed = ~0u;
  std::uint32_t colour_of(int tile) const { return uniform_[static_cast<std::size_t>(tile)]; }
  // A pixel's colour as colour_of gives it, from its three bytes.
  static std::uint32_t colour_at(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  // The tile's pixels, cut at the picture's edge.
  Rect tile_rect(int tile) const {
    const int x = tile % columns_ * tile_size, y = tile / columns_ * tile_size;
    return Rect{x, y, std::min(tile_size, width_ - x), std::min(tile_size, height_ - y)};
  }

 private:
  // Takes the surface whole when its size is not the picture's.
  bool take_resized(const Surface& surface);
  // Copies and stamps those of candidates_ that differ from the surface.
  bool take_candidates(const Surface& surface);
  bool differs(const Surface& surface, int tile) const;
  std::uint32_t uniform_colour(int tile) const;
  void copy_tile(const Surface& surface, int tile);

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> pixels_;   // tile after tile
  std::vector<unsigned long> stamps_;  // per tile
  // Per tile: colour_of(tile). A tile of one colour is compared without
  // reading the picture.
  std::vector<std::uint32_t> uniform_;
  std::vector<int> candidates_;  // tiles that may differ, in rising order
  std::vector<int> latest_;      // those that did at the latest change
  unsigned long stamp_ = 0;
};

}  // namespace platform::display
