// Palette PNGs written directly with zlib, one deflate stream kept from image
// to image: libpng's own per-image setup, row copies and packing cost more
// than the deflating of these small images of tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::display {

class PalettePng {
 public:
  explicit PalettePng(int zlib_level);
  ~PalettePng();
  PalettePng(const PalettePng&) = delete;
  PalettePng& operator=(const PalettePng&) = delete;

  // The PNG of width x height indices (one a byte, rows top down) into
  // `palette` (RGB triples, 1 to 256 colours), at the smallest bit depth
  // (1, 2, 4 or 8) that holds the palette, rows unfiltered; no bytes for an
  // empty image or a palette of no colours or too many.
  std::vector<std::uint8_t> encode(const std::uint8_t* indices, int width, int height,
                                   const std::uint8_t* palette, int colours);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<std::uint8_t> rows_;  // filter byte and packed indices, row after row
};

}  // namespace platform::display
