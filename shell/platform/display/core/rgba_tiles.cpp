// Tiles as raw RGBA, for a page that puts the pixels on its canvas as they
// are (putImageData): nothing to decode, at the cost of 4 bytes a pixel. The
// image is laid out in rectangles (tile_rectangles.h), written straight
// into the message.
#include <cstring>

#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/core/tile_message.h"
#include "shell/platform/display/core/tile_rectangles.h"

namespace platform::display {

namespace {

// One tile's pixels into the image, whose rows are `stride` bytes apart;
// past the picture's edge, opaque black.
void put_tile(const TilePicture& picture, int tile, std::uint8_t* out, std::size_t stride) {
  const Rect area = picture.tile_rect(tile);
  const std::uint8_t* row = picture.tile_pixels(tile);
  for (int y = 0; y < TilePicture::tile_size;
       ++y, row += TilePicture::tile_row_bytes, out += stride) {
    const int w = y < area.h ? area.w : 0;
    const std::uint8_t* p = row;
    std::uint8_t* o = out;
    for (int x = 0; x < w; ++x, p += 3, o += 4) {
      o[0] = p[0];
      o[1] = p[1];
      o[2] = p[2];
      o[3] = 255;
    }
    for (int x = w; x < TilePicture::tile_size; ++x, o += 4) {
      std::memset(o, 0, 3);
      o[3] = 255;
    }
  }
}

class RgbaTiles : public TileEncoder {
 public:
  std::vector<std::string> encode(const TilePicture& picture,
                                  const std::vector<TileRun>& runs) override {
    if (runs.empty()) return {};
    const int columns = picture.columns();
    const std::vector<TileRectangle> rectangles = rectangles_of(columns, runs);
    std::size_t bytes = 0;
    for (const TileRectangle& r : rectangles)
      bytes +=
          std::size_t{4} * TilePicture::tile_size * TilePicture::tile_size * r.columns * r.rows;
    std::string message = tile_message(TileImage::rgba, picture, rectangles, {});
    const std::size_t header = message.size();
    message.resize(header + bytes);
    auto* out = reinterpret_cast<std::uint8_t*>(message.data()) + header;
    for (const TileRectangle& r : rectangles) {
      const std::size_t stride = std::size_t{4} * TilePicture::tile_size * r.columns;
      for (int row = 0; row < r.rows; ++row)
        for (int c = 0; c < r.columns; ++c)
          put_tile(picture, r.first + row * columns + c,
                   out + (row * TilePicture::tile_size * stride) + c * TilePicture::tile_size * 4,
                   stride);
      out += stride * TilePicture::tile_size * r.rows;
    }
    return one_message(std::move(message));
  }
};

}  // namespace

std::unique_ptr<TileEncoder> rgba_tile_encoder() {
  return std::make_unique<RgbaTiles>();
}

}  // namespace platform::display
