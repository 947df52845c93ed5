// Tiles as PNG. The pictures use at most about 230 colours, so nearly always
// every tile goes into one palette PNG at the smallest bit depth that holds
// the colours those tiles use (a drag step of Show bands uses 9: 4 bits).
#include <algorithm>
#include <array>
#include <cstring>

#include "shell/platform/display/core/png_palette.h"
#include "shell/platform/display/core/tile_atlas.h"
#include "shell/platform/display/core/tile_encoding.h"

namespace platform::display {

namespace {

// zlib level 3: on drag steps of the three views, about 25% fewer bytes than
// level 1 for the same time; level 6 saves 10% more for twice the time.
constexpr int zlib_level = 3;

std::uint32_t colour_at(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

// The palette indices of tile-wide rows already mapped, by their pixels:
// the rows that change in a drag step are few different ones (the 5000 rows
// of more than one colour in a Show bands step are some 40 different ones),
// so most rows are found here by a hash of three words instead of eight
// palette lookups.
class RowCache {
 public:
  static constexpr std::size_t row_bytes = TilePicture::tile_row_bytes;
  // The row's indices, or null when it is not here.
  const std::uint8_t* find(const std::uint8_t* p) {
    Entry& e = entries_[slot(p)];
    return e.used && std::memcmp(e.pixels, p, row_bytes) == 0 ? e.indices : nullptr;
  }
  void add(const std::uint8_t* p, const std::uint8_t* indices) {
    Entry& e = entries_[slot(p)];
    e.used = true;
    std::memcpy(e.pixels, p, row_bytes);
    std::memcpy(e.indices, indices, TilePicture::tile_size);
  }

 private:
  struct Entry {
    std::uint8_t pixels[row_bytes];
    std::uint8_t indices[TilePicture::tile_size];
    bool used;
  };
  static constexpr int kSlotBits = 8;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static std::size_t slot(const std::uint8_t* p) {
    std::uint64_t w[3];
    std::memcpy(w, p, sizeof w);
    const std::uint64_t h = (w[0] * 0x9e3779b97f4a7c15u ^ w[1]) * 0xc2b2ae3d27d4eb4fu ^ w[2];
    return static_cast<std::size_t>((h * 0x165667b19e3779f9u) >> (64 - kSlotBits));
  }
  std::array<Entry, kSlots> entries_{};
};

// Up to 256 colours and their palette indices, by open addressing.
class Palette {
 public:
  int size() const { return static_cast<int>(colours_.size() / 3); }
  const std::uint8_t* colours() const { return colours_.data(); }

  int find(std::uint32_t c) const {
    for (std::size_t s = slot(c);; s = (s + 1) % kSlots) {
      if (keys_[s] == 0) return -1;
      if (keys_[s] == (c | kUsed)) return indices_[s];
    }
  }
  // The colour's index, added if it is new; -1 when it is new and the
  // palette is full.
  int index_of(std::uint32_t c) {
    std::size_t s = slot(c);
    for (; keys_[s] != 0; s = (s + 1) % kSlots)
      if (keys_[s] == (c | kUsed)) return indices_[s];
    if (size() == 256) return -1;
    keys_[s] = c | kUsed;
    indices_[s] = static_cast<std::uint8_t>(size());
    colours_.insert(colours_.end(),
                    {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                     static_cast<std::uint8_t>(c)});
    return indices_[s];
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // at most a quarter full
  static constexpr std::uint32_t kUsed = 1u << 24;
  static std::size_t slot(std::uint32_t c) { return (c * 2654435761u >> 8) % kSlots; }
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint8_t, kSlots> indices_{};
  std::vector<std::uint8_t> colours_;
};

// Adds the tile's colours to the palette if they all fit; false (and the
// palette unchanged) when they do not.
bool fits_palette(const TilePicture& picture, int tile, Palette& palette) {
  const Rect r = picture.tile_rect(tile);
  std::vector<std::uint32_t> fresh;
  std::uint32_t last = ~0u;
  for (int y = 0; y < r.h; ++y) {
    const std::uint8_t* p = picture.tile_pixels(tile) + y * TilePicture::tile_row_bytes;
    for (int x = 0; x < r.w; ++x, p += 3) {
      const std::uint32_t c = colour_at(p);
      if (c == last) continue;
      last = c;
      if (palette.find(c) >= 0 || std::find(fresh.begin(), fresh.end(), c) != fresh.end()) continue;
      fresh.push_back(c);
      if (palette.size() + static_cast<int>(fresh.size()) > 256) return false;
    }
  }
  for (std::uint32_t c : fresh) palette.index_of(c);
  return true;
}

// The tiles in one palette PNG, in one pass over their pixels, adding their
// colours to the palette; empty when they do not fit it.
std::string palette_message(const TilePicture& picture, const std::vector<int>& tiles,
                            Palette& palette, PalettePng& png) {
  const TileAtlas atlas = atlas_for(picture, static_cast<int>(tiles.size()));
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
  std::uint32_t last = ~0u;
  int last_index = 0;
  RowCache rows;
  for_each_tile_row(
      picture, atlas, tiles, [&](int tile, int x, int y, const std::uint8_t* p, int w) {
        if (last_index < 0) return;
        std::uint8_t* out = &indices[static_cast<std::size_t>(y) * atlas.width + x];
        if (const std::uint32_t c = picture.colour_of(tile); c != TilePicture::mixed) {
          if (c != last) {
            last = c;
            last_index = palette.index_of(c);
            if (last_index < 0) return;
          }
          std::memset(out, last_index, static_cast<std::size_t>(w));
          return;
        }
        const bool full = w == TilePicture::tile_size;
        if (full) {
          if (const std::uint8_t* known = rows.find(p)) {
            std::memcpy(out, known, TilePicture::tile_size);
            return;
          }
        }
        const std::uint8_t* row = p;
        for (int i = 0; i < w; ++i, p += 3) {
          const std::uint32_t c = colour_at(p);
          if (c != last) {
            last = c;
            last_index = palette.index_of(c);
            if (last_index < 0) return;
          }
          out[i] = static_cast<std::uint8_t>(last_index);
        }
        if (full) rows.add(row, out);
      });
  if (last_index < 0) return {};
  return tile_message(
      TileImage::png, picture, atlas, runs_of(picture, tiles),
      png.encode(indices.data(), atlas.width, atlas.height, palette.colours(), palette.size()));
}

std::string rgb_message(const TilePicture& picture, const std::vector<int>& tiles) {
  const TileAtlas atlas = atlas_for(picture, static_cast<int>(tiles.size()));
  std::vector<std::uint8_t> pixels(std::size_t{3} * atlas.width * atlas.height, 0);
  for_each_tile_row(picture, atlas, tiles, [&](int, int x, int y, const std::uint8_t* p, int w) {
    std::copy(p, p + 3 * w, &pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 3]);
  });
  return tile_message(TileImage::png, picture, atlas, runs_of(picture, tiles),
                      encode_png_rgb(pixels.data(), atlas.width, atlas.height, zlib_level));
}

class PngTiles : public TileEncoder {
 public:
  std::vector<std::string> encode(const TilePicture& picture,
                                  const std::vector<TileRun>& runs) override {
    if (runs.empty()) return {};
    const std::vector<int> tiles = tiles_of(runs);
    Palette palette;
    if (std::string m = palette_message(picture, tiles, palette, png_); !m.empty()) return {m};
    // More than 256 colours: the tiles that fit one palette, then the others.
    Palette fitting;
    std::vector<int> indexed, rgb;
    for (int t : tiles) (fits_palette(picture, t, fitting) ? indexed : rgb).push_back(t);
    std::vector<std::string> messages;
    if (!indexed.empty()) messages.push_back(palette_message(picture, indexed, fitting, png_));
    if (!rgb.empty()) messages.push_back(rgb_message(picture, rgb));
    return messages;
  }

 private:
  PalettePng png_{zlib_level};
};

}  // namespace

std::unique_ptr<TileEncoder> png_tile_encoder() {
  return std::make_unique<PngTiles>();
}

}  // namespace platform::display
