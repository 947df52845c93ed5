// What a headless run leaves to look at: PNG snapshots as RGB pixels, and
// state dumps as JSON.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "shell/platform/winapi.h"

namespace twtest {

// A rectangle of pixels, [x0, x1) x [y0, y1).
struct PixelRect {
  int x0, y0, x1, y1;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;       // rows of width*3 bytes, top down
  COLORREF pixel(int x, int y) const;  // 0 outside the image
  // How many pixels of the rectangle have colour c.
  int count(COLORREF c, const PixelRect& r) const;
  int count(COLORREF c) const { return count(c, PixelRect{0, 0, width, height}); }
};

// Decoded with libpng's simplified reader, independently of the platform's
// encoder; both throw when the bytes are not a PNG.
Image read_png(const std::filesystem::path& file);
Image decode_png(const std::vector<std::uint8_t>& bytes);

// A state dump; throws when the file is missing or not JSON.
nlohmann::json read_state(const std::filesystem::path& file);

}  // namespace twtest
