// Tiles as raw RGBA, for a page that puts the pixels on its canvas as they
// are (putImageData): nothing to decode, at the cost of 4 bytes a pixel.
#include "shell/platform/display/core/tile_atlas.h"
#include "shell/platform/display/core/tile_encoding.h"

namespace platform::display {

namespace {

class RgbaTiles : public TileEncoder {
 public:
  std::vector<std::string> encode(const TilePicture& picture,
                                  const std::vector<TileRun>& runs) override {
    if (runs.empty()) return {};
    const std::vector<int> tiles = tiles_of(runs);
    const TileAtlas atlas = atlas_for(picture, static_cast<int>(tiles.size()));
    std::vector<std::uint8_t> pixels(std::size_t{4} * atlas.width * atlas.height, 0);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // padding too: opaque
    for_each_tile_row(picture, atlas, tiles, [&](int, int x, int y, const std::uint8_t* p, int w) {
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 4];
      for (int i = 0; i < w; ++i, p += 3, out += 4) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = 255;
      }
    });
    return {tile_message(TileImage::rgba, picture, atlas, runs, pixels)};
  }
};

}  // namespace

std::unique_ptr<TileEncoder> rgba_tile_encoder() {
  return std::make_unique<RgbaTiles>();
}

}  // namespace platform::display
