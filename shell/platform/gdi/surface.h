// The drawing surface of a window's client area: a persistent RGB image that
// remembers which part of it changed since a display last looked.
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
  COLORREF get_pixel(int x, int y) const;    // 0 outside the surface
  void set_pixel(int x, int y, COLORREF c);  // ignored outside the surface; adds no damage
  // The part of the rectangle [left, right) x [top, bottom) on the surface,
  // empty when none is; edges in 64 bits, so any int corner plus any int
  // extent can be given.
  Rect clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  // Fills the part of [left, right) x [top, bottom) on the surface with c,
  // the first row pixel by pixel and the others copied from it, and adds it
  // to the damage.
  void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            COLORREF c);
  const std::uint8_t* rgb() const { return rgb_.data(); }  // rows of width*3 bytes, top down
  std::uint8_t* rgb() { return rgb_.data(); }
  void add_damage(const Rect& r);  // clipped to the surface
  Rect damage() const { return damage_; }
  void clear_damage() { damage_ = Rect{}; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
  Rect damage_;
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

// PNG of an image that is not a surface, rows top down without filtering; no
// bytes for an empty image. RGB: 3 bytes a pixel. Palette: one index a pixel
// into `palette` (RGB triples, 1 to 256 colours), written at the smallest bit
// depth (1, 2, 4 or 8) that holds the palette.
std::vector<std::uint8_t> encode_png_rgb(const std::uint8_t* rgb, int width, int height,
                                         int zlib_level);
std::vector<std::uint8_t> encode_png_palette(const std::uint8_t* indices, int width, int height,
                                             const std::uint8_t* palette, int colours,
                                             int zlib_level);

}  // namespace platform
