#include "shell/platform/display/core/tile_picture.h"

#include <algorithm>
#include <cstring>

namespace platform::display {

namespace {

// Whether n bytes are equal. Emscripten's memcmp (the browser build) goes a
// byte at a time; eight at a time is several times faster there.
inline bool same_bytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
#ifdef __EMSCRIPTEN__
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
#else
  return std::memcmp(a, b, n) == 0;
#endif
}

// Whether a tile's row of pixels is the same in both; `left` bytes remain
// in the picture's row. The whole-tile case has a size the compiler knows.
bool same_row(const std::uint8_t* a, const std::uint8_t* b, std::size_t left) {
  constexpr std::size_t row_bytes = TilePicture::tile_row_bytes;
  if (left >= row_bytes) return same_bytes(a, b, row_bytes);
  return same_bytes(a, b, left);
}

std::uint32_t colour_at(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

}  // namespace

std::uint32_t TilePicture::uniform_colour(int tile) const {
  const Rect r = tile_rect(tile);
  const std::uint8_t* first = tile_pixels(tile);
  for (int x = 1; x < r.w; ++x)
    if (!same_bytes(first + 3 * x, first, 3)) return mixed;
  for (int y = 1; y < r.h; ++y)
    if (!same_bytes(first + y * tile_row_bytes, first, std::size_t{3} * r.w)) return mixed;
  return colour_at(first);
}

const std::uint8_t* TilePicture::pattern(std::uint32_t colour) {
  for (const auto& [c, row] : patterns_)
    if (c == colour) return row.data();
  if (patterns_.size() == 8) patterns_.clear();
  std::vector<std::uint8_t> row(std::size_t{3} * width_);
  for (std::size_t i = 0; i < row.size(); i += 3) {
    row[i] = static_cast<std::uint8_t>(colour >> 16);
    row[i + 1] = static_cast<std::uint8_t>(colour >> 8);
    row[i + 2] = static_cast<std::uint8_t>(colour);
  }
  patterns_.emplace_back(colour, std::move(row));
  return patterns_.back().second.data();
}

void TilePicture::copy_tile(const Surface& surface, int tile) {
  const Rect r = tile_rect(tile);
  std::uint8_t* to = &pixels_[static_cast<std::size_t>(tile) * tile_size * tile_row_bytes];
  const std::uint8_t* from =
      surface.rgb() + (static_cast<std::size_t>(r.y) * width_ + static_cast<std::size_t>(r.x)) * 3;
  for (int y = 0; y < r.h; ++y, to += tile_row_bytes, from += std::size_t{3} * width_) {
    if (r.w == tile_size)
      std::memcpy(to, from, tile_row_bytes);  // inlined: a size the compiler knows
    else
      std::memcpy(to, from, std::size_t{3} * r.w);
  }
  uniform_[static_cast<std::size_t>(tile)] = uniform_colour(tile);
}

bool TilePicture::take(const Surface& surface, const Rect& area) {
  if (surface.width() != width_ || surface.height() != height_) {
    const long tiles = long{(surface.width() + tile_size - 1) / tile_size} *
                       ((surface.height() + tile_size - 1) / tile_size);
    if (tiles > max_tiles) return false;
    width_ = surface.width();
    height_ = surface.height();
    columns_ = (width_ + tile_size - 1) / tile_size;
    rows_ = (height_ + tile_size - 1) / tile_size;
    pixels_.assign(static_cast<std::size_t>(tiles) * tile_size * tile_row_bytes, 0);
    stamps_.assign(static_cast<std::size_t>(tiles), ++stamp_);
    uniform_.resize(stamps_.size());
    for (int t = 0; t < static_cast<int>(tiles); ++t) copy_tile(surface, t);
    patterns_.clear();
    return true;
  }
  const Rect a = area.intersected(Rect{0, 0, width_, height_});
  if (a.empty()) return false;
  const std::size_t stride = std::size_t{3} * width_;
  const unsigned long next = stamp_ + 1;
  const int first_col = a.x / tile_size, last_col = (a.x + a.w - 1) / tile_size;
  // The band's tiles in runs that compare alike: tiles of one colour against
  // a row of that colour, in one call for the run (reading the surface
  // alone); the others one by one against their pixels.
  struct Segment {
    int begin, end;
    std::uint32_t colour;
  };
  std::vector<Segment> segments;
  std::vector<char> differs(static_cast<std::size_t>(columns_));
  bool changed = false;
  for (int row = a.y / tile_size; row <= (a.y + a.h - 1) / tile_size; ++row) {
    const std::uint32_t* colours = &uniform_[static_cast<std::size_t>(row) * columns_];
    segments.clear();
    for (int col = first_col; col <= last_col; ++col)
      if (!segments.empty() && segments.back().colour == colours[col] && colours[col] != mixed)
        segments.back().end = col + 1;
      else
        segments.push_back(Segment{col, col + 1, colours[col]});
    std::fill(differs.begin(), differs.end(), 0);
    const int top = row * tile_size, bottom = std::min(top + tile_size, height_);
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* line = surface.rgb() + static_cast<std::size_t>(y) * stride;
      for (const Segment& seg : segments) {
        const std::size_t from = std::size_t{3} * seg.begin * tile_size;
        const std::size_t to = std::min(stride, std::size_t{3} * seg.end * tile_size);
        if (seg.colour == mixed) {
          const int tile = row * columns_ + seg.begin;
          if (!differs[seg.begin] &&
              !same_row(line + from, tile_pixels(tile) + (y - top) * tile_row_bytes, to - from))
            differs[seg.begin] = 1;
          continue;
        }
        const std::uint8_t* ref = pattern(seg.colour);
        if (same_bytes(line + from, ref + from, to - from)) continue;
        for (int col = seg.begin; col < seg.end; ++col) {
          const std::size_t at = std::size_t{3} * col * tile_size;
          if (!differs[col] && !same_row(line + at, ref + at, stride - at)) differs[col] = 1;
        }
      }
    }
    for (int col = first_col; col <= last_col; ++col) {
      if (!differs[col]) continue;
      const int tile = row * columns_ + col;
      copy_tile(surface, tile);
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
