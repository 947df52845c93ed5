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

// Whether a tile's row of n bytes is the same in both: a whole tile's row,
// of a size the compiler knows, or one cut at the picture's edge.
bool same_row(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  constexpr std::size_t row_bytes = TilePicture::tile_row_bytes;
  if (n == row_bytes) return same_bytes(a, b, row_bytes);
  return same_bytes(a, b, n);
}

// A whole tile's row as the words it is compared by.
constexpr std::size_t row_words = TilePicture::tile_row_bytes / 8;
static_assert(row_words * 8 == TilePicture::tile_row_bytes);

struct RowWords {
  std::uint64_t w[row_words];
};

RowWords words_at(const std::uint8_t* p) {
  RowWords r;
  std::memcpy(r.w, p, sizeof r.w);
  return r;
}

// The bits in which the surface's whole tile, its rows `stride` bytes apart,
// differs from the reference rows, `ref_step` bytes apart (0: one row for
// all): the rows' words xored and or-ed together, so that one branch
// decides a tile.
std::uint64_t whole_tile_difference(const std::uint8_t* from, std::size_t stride,
                                    const std::uint8_t* ref, std::size_t ref_step) {
  std::uint64_t difference = 0;
  for (int y = 0; y < TilePicture::tile_size; ++y, from += stride, ref += ref_step) {
    const RowWords a = words_at(from), b = words_at(ref);
    for (std::size_t i = 0; i < row_words; ++i) difference |= a.w[i] ^ b.w[i];
  }
  return difference;
}

}  // namespace

std::uint32_t TilePicture::uniform_colour(int tile) const {
  const Rect r = tile_rect(tile);
  const std::uint8_t* first = tile_pixels(tile);
  // Each pixel of the first row as the next one: the bytes as those 3 on.
  if (!same_bytes(first, first + 3, std::size_t{3} * (r.w - 1))) return mixed;
  if (r.w == tile_size && r.h == tile_size)
    return whole_tile_difference(first, tile_row_bytes, first, 0) != 0 ? mixed : colour_at(first);
  for (int y = 1; y < r.h; ++y)
    if (!same_bytes(first + y * tile_row_bytes, first, std::size_t{3} * r.w)) return mixed;
  return colour_at(first);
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
  const std::uint32_t known = surface.cell_colour(tile);
  uniform_[static_cast<std::size_t>(tile)] =
      known != Surface::unknown_colour ? known : uniform_colour(tile);
}

bool TilePicture::take_resized(const Surface& surface) {
  if (surface.width() == width_ && surface.height() == height_) return false;
  const long tiles = long{(surface.width() + tile_size - 1) / tile_size} *
                     ((surface.height() + tile_size - 1) / tile_size);
  if (tiles > max_tiles) return false;
  width_ = surface.width();
  height_ = surface.height();
  columns_ = (width_ + tile_size - 1) / tile_size;
  rows_ = (height_ + tile_size - 1) / tile_size;
  pixels_.assign(static_cast<std::size_t>(tiles) * tile_size * tile_row_bytes, 0);
  stamps_.assign(static_cast<std::size_t>(tiles), ++stamp_);
  latest_.clear();  // every tile: changed_since finds them
  uniform_.resize(stamps_.size());
  for (int t = 0; t < static_cast<int>(tiles); ++t) copy_tile(surface, t);
  return true;
}

bool TilePicture::take(const Surface& surface, const Rect& area) {
  if (take_resized(surface)) return true;
  const Rect a = area.intersected(Rect{0, 0, width_, height_});
  if (a.empty()) return false;
  candidates_.clear();
  for (int row = a.y / tile_size; row <= (a.y + a.h - 1) / tile_size; ++row)
    for (int col = a.x / tile_size; col <= (a.x + a.w - 1) / tile_size; ++col)
      candidates_.push_back(row * columns_ + col);
  return take_candidates(surface);
}

bool TilePicture::take_changes(const Surface& surface) {
  if (take_resized(surface)) return true;
  // A tile is a cell of the surface's grid, so the marked cells are the
  // tiles to compare, by their numbers; most are unmarked, skipped eight at
  // a time.
  static_assert(Surface::cell_size == tile_size);
  const std::uint8_t* cells = surface.changed_cells();
  const int count = columns_ * rows_;
  candidates_.clear();
  int t = 0;
  for (; t + 8 <= count; t += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, cells + t, 8);
    if (eight == 0) continue;
    for (int k = t; k < t + 8; ++k)
      if (cells[k]) candidates_.push_back(k);
  }
  for (; t < count; ++t)
    if (cells[t]) candidates_.push_back(t);
  return take_candidates(surface);
}

bool TilePicture::differs(const Surface& surface, int tile) const {
  // A cell the surface knows to be of one colour differs by its colour
  // alone, as colour_of is exact.
  if (const std::uint32_t known = surface.cell_colour(tile); known != Surface::unknown_colour)
    return known != colour_of(tile);
  const Rect r = tile_rect(tile);
  const std::size_t stride = std::size_t{3} * width_;
  const std::uint8_t* from =
      surface.rgb() + static_cast<std::size_t>(r.y) * stride + static_cast<std::size_t>(r.x) * 3;
  // A tile of one colour against a row of that colour, read from the stack.
  std::uint8_t one_colour[tile_row_bytes];
  const std::uint8_t* ref = tile_pixels(tile);
  std::size_t ref_step = tile_row_bytes;
  if (const std::uint32_t c = colour_of(tile); c != mixed) {
    for (std::size_t i = 0; i < tile_row_bytes; i += 3) {
      one_colour[i] = static_cast<std::uint8_t>(c >> 16);
      one_colour[i + 1] = static_cast<std::uint8_t>(c >> 8);
      one_colour[i + 2] = static_cast<std::uint8_t>(c);
    }
    ref = one_colour;
    ref_step = 0;
  }
  if (r.w == tile_size && r.h == tile_size)
    return whole_tile_difference(from, stride, ref, ref_step) != 0;
  const std::size_t row_bytes = std::size_t{3} * r.w;
  for (int y = 0; y < r.h; ++y, from += stride, ref += ref_step)
    if (!same_row(from, ref, row_bytes)) return true;
  return false;
}

bool TilePicture::take_candidates(const Surface& surface) {
  latest_.clear();
  // The picture is mostly out of the caches when a publish starts: the
  // tiles further on are fetched while one is compared.
  constexpr std::size_t ahead = 8;
  for (std::size_t k = 0; k < candidates_.size(); ++k) {
    if (k + ahead < candidates_.size()) {
      const std::uint8_t* next = tile_pixels(candidates_[k + ahead]);
      for (std::size_t line = 0; line < tile_size * tile_row_bytes; line += 64)
        __builtin_prefetch(next + line);
    }
    const int tile = candidates_[k];
    if (!differs(surface, tile)) continue;
    copy_tile(surface, tile);
    stamps_[static_cast<std::size_t>(tile)] = stamp_ + 1;
    latest_.push_back(tile);
  }
  if (latest_.empty()) return false;
  ++stamp_;
  return true;
}

std::vector<TileRun> TilePicture::changed_since(unsigned long seen) const {
  std::vector<TileRun> runs;
  // A page up to date until the latest change lacks just its tiles.
  if (seen + 1 == stamp_ && !latest_.empty()) {
    for (int tile : latest_)
      if (!runs.empty() && runs.back().first + runs.back().count == tile && tile % columns_ != 0)
        ++runs.back().count;
      else
        runs.push_back(TileRun{tile, 1});
    return runs;
  }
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
