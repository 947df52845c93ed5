/*
 * Implements the rectangle arithmetic and the surface's pixel buffer, whose changes are tracked at
 * two scales: one damage rectangle that grows by union, and a changed flag per cell, paired with
 * the cell's known single colour. A fill clips its edges, lists the cells whose known colour
 * differs, writes those in runs and updates their entries, while the damage grows by the whole
 * clipped area. Clearing the damage resets the rectangle and the flags but keeps the colours, so
 * later fills can still skip cells.
 */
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
  // Must come before the casts: a left edge from clip that is too large for an int lies past the
  // right edge, which is at most the width, so it ends here.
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

// A colour as cell_colour gives it: 0xRRGGBB.
std::uint32_t colour_word(COLORREF c) {
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// Rounds up so that a cell cut by the edge counts: 20 pixels give (20 + 7) / 8 = 3 cells.
int cells_for(int pixels) {
  return (pixels + Surface::cell_size - 1) / Surface::cell_size;
}

constexpr std::size_t cell_row_bytes = 3 * Surface::cell_size;

}  // namespace

Rect Rect::united(const Rect& other) const {
  // An empty side is skipped rather than merged, or its corner would count: Rect{} united with
  // {10, 10, 5, 5} stays {10, 10, 5, 5} instead of stretching to the origin.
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

// The initialisers depend on the order in which the members are declared: colours_ takes its
// length from cells_, which needs cell_columns_. Zero in colours_ means black and matches the
// zeroed pixels, so a black fill of a new surface writes no cell yet still adds damage.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0),
      cell_columns_(cells_for(width_)),
      cells_(static_cast<std::size_t>(cell_columns_) * static_cast<std::size_t>(cells_for(height_)),
             0),
      colours_(cells_.size(), 0) {}

COLORREF Surface::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return RGB(p[0], p[1], p[2]);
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
  const std::uint32_t colour = colour_word(c);
  std::uint8_t colour_row[cell_row_bytes];
  for (std::size_t i = 0; i < sizeof colour_row; i += 3) {
    colour_row[i] = static_cast<std::uint8_t>(GetRValue(c));
    colour_row[i + 1] = static_cast<std::uint8_t>(GetGValue(c));
    colour_row[i + 2] = static_cast<std::uint8_t>(GetBValue(c));
  }
  // The cells not known to be of the colour already are found first and
  // written whole, without reading them: they were drawn over, so nearly
  // all of them change. Cells side by side in a band are written as one
  // run, a pixel row at a time, so that each cache line of a row is written
  // at once rather than once per cell. The cells a fill covers whole are
  // known to be of its colour.
  const int end = area.x + area.w, end_y = area.y + area.h;
  const int first_column = area.x / cell_size, last_column = (end - 1) / cell_size;
  const int first_band = area.y / cell_size, last_band = (end_y - 1) / cell_size;
  visits_.clear();
  for (int band = first_band; band <= last_band; ++band) {
    const std::size_t row_start = static_cast<std::size_t>(band) * cell_columns_;
    // unknown_colour has bits set above 0xRRGGBB, so it never equals a fill's colour and such
    // cells are listed.
    for (int column = first_column; column <= last_column; ++column)
      if (colours_[row_start + static_cast<std::size_t>(column)] != colour)
        visits_.push_back(static_cast<int>(row_start) + column);
  }
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  for (std::size_t i = 0, next = 0; i < visits_.size(); i = next) {
    const int band = visits_[i] / cell_columns_;
    const int column = visits_[i] % cell_columns_;
    int last = column;
    // Cell indices run on from one band to the next, so the column test is what ends a run at the
    // band's last cell: with 3 columns, cells 2 and 3 are consecutive but lie in different bands.
    for (next = i + 1; next < visits_.size() && visits_[next] == visits_[next - 1] + 1 &&
                       last + 1 < cell_columns_;
         ++next)
      ++last;
    const int top_row = std::max(area.y, band * cell_size);
    const int end_row = std::min(end_y, (band + 1) * cell_size);
    const int from = std::max(area.x, column * cell_size);
    const std::size_t n = std::size_t{3} * (std::min(end, (last + 1) * cell_size) - from);
    for (int y = top_row; y < end_row; ++y) {
      std::uint8_t* p = &rgb_[static_cast<std::size_t>(y) * stride + std::size_t{3} * from];
      std::size_t rest = n;
      for (; rest >= cell_row_bytes; rest -= cell_row_bytes, p += cell_row_bytes)
        std::memcpy(p, colour_row, cell_row_bytes);  // inlined: a size the compiler knows
      // What is left is a multiple of 3 below 24: a run from x = 5 up to 18 has 39 bytes, one full
      // copy and 15 here.
      std::memcpy(p, colour_row, rest);
    }
    // Cells cut by the surface's edge count as whole once the fill reaches that edge: at width 20
    // the last cell spans x = 16 to 19, so end = 20 covers it.
    const bool whole_rows =
        top_row == band * cell_size && end_row == std::min(height_, top_row + cell_size);
    for (int k = column; k <= last; ++k) {
      const std::size_t cell = static_cast<std::size_t>(band) * cell_columns_ + k;
      const bool whole =
          whole_rows && area.x <= k * cell_size && std::min(width_, (k + 1) * cell_size) <= end;
      cells_[cell] = 1;
      colours_[cell] = whole ? colour : unknown_colour;
    }
  }
  add_drawn(area);
}

void Surface::add_damage(const Rect& r) {
  const Rect a = r.intersected(Rect{0, 0, width_, height_});
  if (a.empty()) return;
  damage_ = damage_.united(a);
  const int first = a.x / cell_size, count = (a.x + a.w - 1) / cell_size - first + 1;
  for (int row = a.y / cell_size; row <= (a.y + a.h - 1) / cell_size; ++row) {
    const std::size_t cell = static_cast<std::size_t>(row) * cell_columns_ + first;
    std::fill_n(&cells_[cell], count, std::uint8_t{1});
    // The pixels may have been written through rgb(); a stale colour left here would make a later
    // fill skip cells it has to write.
    std::fill_n(&colours_[cell], count, unknown_colour);
  }
}

void Surface::add_drawn(const Rect& r) {
  damage_ = damage_.united(r.intersected(Rect{0, 0, width_, height_}));
}

void Surface::clear_damage() {
  damage_ = Rect{};
  std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
}

}  // namespace platform
