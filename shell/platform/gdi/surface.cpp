#include "shell/platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Rectangles are combined in 64 bits so that x + w never overflows; a size
// that an int cannot hold is cut to INT_MAX.
Rect from_edges(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  if (right <= left || bottom <= top) return Rect{};
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return Rect{static_cast<int>(left), static_cast<int>(top),
              static_cast<int>(std::min(right - left, kMax)),
              static_cast<int>(std::min(bottom - top, kMax))};
}

std::int64_t right_of(const Rect& r) {
  return std::int64_t{r.x} + r.w;
}
std::int64_t bottom_of(const Rect& r) {
  return std::int64_t{r.y} + r.h;
}

int cells_for(int pixels) {
  return (pixels + Surface::cell_size - 1) / Surface::cell_size;
}

// Rows of cells against a row of one colour, 16 bytes at a time (eight
// pixels are 24 bytes, so two cells are three blocks): n bytes of each, a
// whole number of blocks.
constexpr std::size_t cell_row_bytes = 3 * Surface::cell_size;
using Block = std::uint64_t __attribute__((vector_size(16)));
template <std::size_t n>
bool same_blocks(const std::uint8_t* p, const std::uint8_t* colour_row) {
  Block differ{};
  for (std::size_t i = 0; i < n; i += sizeof(Block)) {
    Block a, b;
    std::memcpy(&a, p + i, sizeof a);
    std::memcpy(&b, colour_row + i, sizeof b);
    differ |= a ^ b;
  }
  return (differ[0] | differ[1]) == 0;
}

}  // namespace

Rect Rect::united(const Rect& other) const {
  if (empty()) return other.empty() ? Rect{} : other;
  if (other.empty()) return *this;
  return from_edges(std::min(x, other.x), std::min(y, other.y),
                    std::max(right_of(*this), right_of(other)),
                    std::max(bottom_of(*this), bottom_of(other)));
}

Rect Rect::intersected(const Rect& other) const {
  if (empty() || other.empty()) return Rect{};
  return from_edges(std::max(x, other.x), std::max(y, other.y),
                    std::min(right_of(*this), right_of(other)),
                    std::min(bottom_of(*this), bottom_of(other)));
}

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0),
      cell_columns_(cells_for(width_)),
      cells_(static_cast<std::size_t>(cell_columns_) * static_cast<std::size_t>(cells_for(height_)),
             0) {}

COLORREF Surface::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return RGB(p[0], p[1], p[2]);
}

void Surface::set_pixel(int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  p[0] = static_cast<std::uint8_t>(GetRValue(c));
  p[1] = static_cast<std::uint8_t>(GetGValue(c));
  p[2] = static_cast<std::uint8_t>(GetBValue(c));
}

void Surface::plot(int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  set_pixel(x, y, c);
  mark_changed(x, y);
}

Rect Surface::clip(std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) const {
  return from_edges(std::max<std::int64_t>(left, 0), std::max<std::int64_t>(top, 0),
                    std::min<std::int64_t>(right, width_), std::min<std::int64_t>(bottom, height_));
}

void Surface::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   COLORREF c) {
  const Rect area = clip(left, top, right, bottom);
  if (area.empty()) return;
  constexpr int group = 4;  // cells compared at once first; two make blocks
  std::uint8_t colour_row[group * cell_row_bytes];
  for (std::size_t i = 0; i < sizeof colour_row; i += 3) {
    colour_row[i] = static_cast<std::uint8_t>(GetRValue(c));
    colour_row[i + 1] = static_cast<std::uint8_t>(GetGValue(c));
    colour_row[i + 2] = static_cast<std::uint8_t>(GetBValue(c));
  }
  // Each row in its cells' parts: a part cell at either end, whole cells
  // between them compared in words.
  const int end = area.x + area.w;
  const int first_whole = std::min(end, (area.x + cell_size - 1) / cell_size * cell_size);
  const int last_whole = std::max(first_whole, end / cell_size * cell_size);
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint8_t* row = &rgb_[static_cast<std::size_t>(y) * stride];
    std::uint8_t* cells = &cells_[static_cast<std::size_t>(y / cell_size) * cell_columns_];
    // Writes and marks pixels from..to of one cell where they differ.
    const auto put = [&](int from, int to) {
      std::uint8_t* p = row + std::size_t{3} * from;
      const std::size_t n = std::size_t{3} * (to - from);
      if (n == 0 || std::memcmp(p, colour_row, n) == 0) return;
      std::memcpy(p, colour_row, n);
      cells[from / cell_size] = 1;
    };
    put(area.x, first_whole);
    int x = first_whole;
    for (; x + group * cell_size <= last_whole; x += group * cell_size) {
      if (same_blocks<sizeof colour_row>(row + std::size_t{3} * x, colour_row)) continue;
      for (int k = 0; k < group; ++k) put(x + k * cell_size, x + (k + 1) * cell_size);
    }
    for (; x < last_whole; x += cell_size) put(x, x + cell_size);
    put(last_whole, end);
  }
  add_drawn(area);
}

void Surface::add_damage(const Rect& r) {
  const Rect a = r.intersected(Rect{0, 0, width_, height_});
  if (a.empty()) return;
  damage_ = damage_.united(a);
  for (int row = a.y / cell_size; row <= (a.y + a.h - 1) / cell_size; ++row)
    std::fill_n(&cells_[static_cast<std::size_t>(row) * cell_columns_ + a.x / cell_size],
                (a.x + a.w - 1) / cell_size - a.x / cell_size + 1, std::uint8_t{1});
}

void Surface::add_drawn(const Rect& r) {
  damage_ = damage_.united(r.intersected(Rect{0, 0, width_, height_}));
}

void Surface::clear_damage() {
  damage_ = Rect{};
  std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
}

}  // namespace platform
