#include "shell/platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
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
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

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

Rect Surface::clip(std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) const {
  return from_edges(std::max<std::int64_t>(left, 0), std::max<std::int64_t>(top, 0),
                    std::min<std::int64_t>(right, width_), std::min<std::int64_t>(bottom, height_));
}

void Surface::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   COLORREF c) {
  const Rect area = clip(left, top, right, bottom);
  if (area.empty()) return;
  const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(GetRValue(c)),
                                 static_cast<std::uint8_t>(GetGValue(c)),
                                 static_cast<std::uint8_t>(GetBValue(c))};
  const std::size_t stride = static_cast<std::size_t>(width_) * 3;
  std::uint8_t* first = &rgb_[static_cast<std::size_t>(area.y) * stride + std::size_t{3} * area.x];
  const std::size_t row_bytes = std::size_t{3} * area.w;
  for (std::size_t i = 0; i < row_bytes; ++i) first[i] = bytes[i % 3];
  for (int row = 1; row < area.h; ++row)
    std::copy_n(first, row_bytes, first + static_cast<std::size_t>(row) * stride);
  add_damage(area);
}

void Surface::add_damage(const Rect& r) {
  damage_ = damage_.united(r.intersected(Rect{0, 0, width_, height_}));
}

}  // namespace platform
