// The drawing surface of a window's client area: a persistent RGB image that
// remembers which part of it changed since a display last looked: the area
// the drawing calls covered, and finer, the cells of a grid in which a pixel
// may have changed. It knows which cells are of one colour, so that a
// program that erases and redraws touches and marks only the cells its
// picture was drawn in: erasing a background already there reads and
// marks nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/winapi.h"

namespace platform {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  Rect united(const Rect& other) const;
  Rect intersected(const Rect& other) const;
};

class Surface {
 public:
  Surface(int width, int height);  // black
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF get_pixel(int x, int y) const;  // 0 outside the surface
  // Ignored outside the surface; adds no damage.
  void set_pixel(int x, int y, COLORREF c) {
    if (on_surface(x, y)) write_pixel(x, y, c);
  }
  // Like set_pixel, and marks the pixel's cell whether it changed or not:
  // reading each pixel of a line first costs more than comparing its few
  // cells later. Inline, as lines are drawn a pixel at a time.
  void plot(int x, int y, COLORREF c) {
    if (on_surface(x, y)) plot_all(x, y, 1, c, [](int&, int&) {});
  }
  // Plots `count` pixels, every one on the surface, at the points (x, y)
  // that next(x, y) leaves after each: the surface's fields are read once
  // for all of them, not again after each pixel's bytes, which may alias
  // anything. Marks each pixel's cell, as plot does.
  template <class Next>
  void plot_all(int x, int y, std::int64_t count, COLORREF c, Next next) {
    std::uint8_t* const rgb = rgb_.data();
    std::uint8_t* const cells = cells_.data();
    std::uint32_t* const colours = colours_.data();
    const std::size_t width = static_cast<std::size_t>(width_);
    const std::size_t columns = static_cast<std::size_t>(cell_columns_);
    const auto r = static_cast<std::uint8_t>(GetRValue(c)),
               g = static_cast<std::uint8_t>(GetGValue(c)),
               b = static_cast<std::uint8_t>(GetBValue(c));
    for (std::int64_t i = 0; i < count; ++i, next(x, y)) {
      std::uint8_t* p =
          rgb + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
      p[0] = r;
      p[1] = g;
      p[2] = b;
      const std::size_t cell = static_cast<std::size_t>(y / cell_size) * columns +
                               static_cast<std::size_t>(x / cell_size);
      cells[cell] = 1;
      colours[cell] = unknown_colour;
    }
  }
  // The part of the rectangle [left, right) x [top, bottom) on the surface,
  // empty when none is; edges in 64 bits, so any int corner plus any int
  // extent can be given.
  Rect clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  // Fills the part of [left, right) x [top, bottom) on the surface with c,
  // and adds it to the damage; only the cells not known to be of c already
  // are written and marked.
  void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            COLORREF c);
  // Rows of width*3 bytes, top down. Who writes through rgb() calls
  // add_damage, or add_drawn and mark_changed, for what it wrote.
  const std::uint8_t* rgb() const { return rgb_.data(); }
  std::uint8_t* rgb() { return rgb_.data(); }

  // The area the drawing calls covered since the damage was cleared.
  Rect damage() const { return damage_; }
  // Adds the rectangle (clipped to the surface) to the damage and marks all
  // its cells: any pixel there may have changed.
  void add_damage(const Rect& r);
  // Adds the rectangle to the damage alone, for a drawing call that marks
  // the pixels it changes itself.
  void add_drawn(const Rect& r);
  // Marks the cell of the pixel (x, y), which must be on the surface, as
  // changed, and as no longer known to be of one colour.
  void mark_changed(int x, int y) {
    const std::size_t cell = cell_of(x, y);
    cells_[cell] = 1;
    colours_[cell] = unknown_colour;
  }
  void clear_damage();

  // The grid of changed cells: cell_size x cell_size pixels each (cut at the
  // surface's right and bottom edges), cell_columns() to a row, top down;
  // flag 1 where a pixel may have changed since the damage was cleared.
  static constexpr int cell_size = 8;
  int cell_columns() const { return cell_columns_; }
  int cell_rows() const { return (height_ + cell_size - 1) / cell_size; }
  const std::uint8_t* changed_cells() const { return cells_.data(); }
  // The cell's one colour (0xRRGGBB) when every pixel of it is known to have
  // it: a fill covered the cell whole and nothing drew there since (a new
  // surface is black). unknown_colour otherwise, whatever its pixels hold.
  static constexpr std::uint32_t unknown_colour = ~0u;
  std::uint32_t cell_colour(int cell) const { return colours_[static_cast<std::size_t>(cell)]; }

 private:
  std::size_t cell_of(int x, int y) const {
    return static_cast<std::size_t>(y / cell_size) * cell_columns_ + x / cell_size;
  }
  bool on_surface(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void write_pixel(int x, int y, COLORREF c) {
    std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = static_cast<std::uint8_t>(GetRValue(c));
    p[1] = static_cast<std::uint8_t>(GetGValue(c));
    p[2] = static_cast<std::uint8_t>(GetBValue(c));
    colours_[cell_of(x, y)] = unknown_colour;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
  Rect damage_;
  int cell_columns_;
  std::vector<std::uint8_t> cells_;
  std::vector<std::uint32_t> colours_;  // per cell: cell_colour()
  std::vector<int> visits_;             // the cells a fill looks at
};

// The client surfaces of top-level windows, kept by window handle. The window
// system creates one for each top-level window (1024x768 for the main window)
// and destroys it with the window; tests may create them directly.
Surface* create_client_surface(HWND window, int width, int height);
void destroy_client_surface(HWND window);
void destroy_client_surfaces();        // every window's
Surface* client_surface(HWND window);  // null for dialogs, controls and unknown handles

// PNG encodings of an area of a surface (clipped to it; no bytes when that
// leaves nothing), 8-bit RGB without filtering.
std::vector<std::uint8_t> encode_png(const Surface& s, const Rect& area, int zlib_level = 1);
bool write_png_file(const Surface& s, const std::string& path);

// PNG of an RGB image that is not a surface (3 bytes a pixel, rows top down,
// unfiltered); no bytes for an empty image.
std::vector<std::uint8_t> encode_png_rgb(const std::uint8_t* rgb, int width, int height,
                                         int zlib_level);

}  // namespace platform
