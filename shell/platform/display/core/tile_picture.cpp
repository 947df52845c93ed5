#include "shell/platform/display/core/tile_picture.h"

#include <algorithm>
#include <cstring>

namespace platform::display {

namespace {

// Whether two rows of pixels differ: word by word, without a call per tile.
bool row_differs(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes) {
  std::uint64_t diff = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    diff |= x ^ y;
  }
  for (; i < bytes; ++i) diff |= a[i] ^ b[i];
  return diff != 0;
}

}  // namespace

bool TilePicture::take(const Surface& surface, const Rect& area) {
  if (surface.width() != width_ || surface.height() != height_) {
    const long tiles = long{(surface.width() + tile_size - 1) / tile_size} *
                       ((surface.height() + tile_size - 1) / tile_size);
    if (tiles > max_tiles) return false;
    width_ = surface.width();
    height_ = surface.height();
    columns_ = (width_ + tile_size - 1) / tile_size;
    rows_ = (height_ + tile_size - 1) / tile_size;
    rgb_.assign(surface.rgb(), surface.rgb() + std::size_t{3} * width_ * height_);
    stamps_.assign(static_cast<std::size_t>(columns_) * rows_, ++stamp_);
    return true;
  }
  const Rect a = area.intersected(Rect{0, 0, width_, height_});
  if (a.empty()) return false;
  const std::size_t stride = std::size_t{3} * width_;
  const unsigned long next = stamp_ + 1;
  const int first_col = a.x / tile_size, last_col = (a.x + a.w - 1) / tile_size;
  std::vector<bool> differs(static_cast<std::size_t>(last_col - first_col + 1));
  bool changed = false;
  // Row by row through memory, a band of tiles at a time.
  for (int row = a.y / tile_size; row <= (a.y + a.h - 1) / tile_size; ++row) {
    std::fill(differs.begin(), differs.end(), false);
    const int top = row * tile_size, bottom = std::min(top + tile_size, height_);
    for (int y = top; y < bottom; ++y) {
      const std::size_t line = static_cast<std::size_t>(y) * stride;
      const std::size_t from = line + std::size_t{3} * first_col * tile_size;
      const std::size_t to =
          std::min(line + stride, line + std::size_t{3} * (last_col + 1) * tile_size);
      if (std::memcmp(rgb_.data() + from, surface.rgb() + from, to - from) == 0) continue;
      for (int col = first_col; col <= last_col; ++col) {
        const std::size_t at = line + std::size_t{3} * col * tile_size;
        const std::size_t bytes = std::min(std::size_t{3} * tile_size, line + stride - at);
        if (!differs[col - first_col] && row_differs(rgb_.data() + at, surface.rgb() + at, bytes))
          differs[col - first_col] = true;
      }
    }
    for (int col = first_col; col <= last_col; ++col) {
      if (!differs[col - first_col]) continue;
      const int tile = row * columns_ + col;
      const Rect r = tile_rect(tile);
      for (int y = r.y; y < r.y + r.h; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * stride + std::size_t{3} * r.x;
        std::memcpy(rgb_.data() + at, surface.rgb() + at, std::size_t{3} * r.w);
      }
      stamps_[static_cast<std::size_t>(tile)] = next;
      changed = true;
    }
  }
  if (changed) stamp_ = next;
  return changed;
}

std::vector<TileRun> TilePicture::changed_since(unsigned long seen) const {
  std::vector<TileRun> runs;
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < columns_; ++col) {
      const int tile = row * columns_ + col;
      if (stamps_[static_cast<std::size_t>(tile)] <= seen) continue;
      if (col > 0 && !runs.empty() && runs.back().first + runs.back().count == tile)
        ++runs.back().count;
      else
        runs.push_back(TileRun{tile, 1});
    }
  return runs;
}

}  // namespace platform::display
