// The picture as the pages were last sent it, in square tiles, each stamped
// with the number of the publish that last changed it. A page that has been
// sent everything up to stamp N lacks exactly the tiles stamped after N, so
// one picture serves every page however far behind it is.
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

  // Takes the surface's pixels inside `area` (its damage): the tiles there
  // that differ are copied and stamped with the next stamp. A surface of
  // another size than the picture (the first one among them) is taken
  // whole. Returns whether any tile changed.
  bool take(const Surface& surface, const Rect& area);

  // The stamp of the latest change (0: no picture yet).
  unsigned long stamp() const { return stamp_; }
  // The tiles stamped after `seen`, in rising order.
  std::vector<TileRun> changed_since(unsigned long seen) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int columns() const { return columns_; }  // tiles in a row
  int rows() const { return rows_; }
  const std::uint8_t* rgb() const { return rgb_.data(); }  // rows of width*3 bytes, top down
  // The tile's pixels, cut at the picture's edge.
  Rect tile_rect(int tile) const {
    const int x = tile % columns_ * tile_size, y = tile / columns_ * tile_size;
    return Rect{x, y, std::min(tile_size, width_ - x), std::min(tile_size, height_ - y)};
  }

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> rgb_;
  std::vector<unsigned long> stamps_;  // per tile
  unsigned long stamp_ = 0;
};

}  // namespace platform::display
