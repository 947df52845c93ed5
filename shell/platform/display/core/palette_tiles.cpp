// Tiles as palette indices in the rectangles of raw RGBA (tile_rectangles.h),
// deflated when that is smaller. The pictures use at most about 230 colours,
// so nearly always every tile goes into one message at the smallest bit
// depth that holds the colours those tiles use (a drag step of Show bands
// uses 9: 4 bits); a page expands the indices straight into its picture of
// the surface and paints a rectangle with one call, as it does raw RGBA.
#include <algorithm>
#include <array>
#include <cstring>

#include "shell/platform/display/core/deflate_stream.h"
#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/core/tile_message.h"
#include "shell/platform/display/core/tile_rectangles.h"

namespace platform::display {

namespace {

// zlib level 2: on drag steps of the three views, 5 to 10% more bytes than
// level 3 for a fifth less time where the tiles are many colours (Try
// energy, Show psi); level 1 saves a little more time for 10 to 30% more
// bytes, level 6 saves 10% of level 3's bytes for twice its time.
constexpr int zlib_level = 2;

// Slots of entries picked by a hash, kept from message to message and
// emptied all at once by starting a new round: the indices they hold are
// those of one message's palette, and a drag step at 60 Hz would find
// cleared slots out of the caches anyway. Entry has a `round`, 0 at first.
template <class Entry, int kSlotBits>
class Slots {
 public:
  static constexpr int bits = kSlotBits;
  // The slot's entry when this round filled it, else null.
  Entry* find(std::size_t slot) {
    Entry& e = entries_[slot];
    return e.round == round_ ? &e : nullptr;
  }
  // The slot's entry, filled in this round from now on.
  Entry& fill(std::size_t slot) {
    Entry& e = entries_[slot];
    e.round = round_;
    return e;
  }
  void empty() {
    if (++round_ != 0) return;
    for (Entry& e : entries_) e.round = 0;  // the count came round
    round_ = 1;
  }

 private:
  std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << kSlotBits);
  unsigned round_ = 1;
};

// The palette indices of tile-wide rows already mapped, by their pixels:
// the rows that change in a drag step are few different ones (the 5000 rows
// of more than one colour in a Show bands step are some 40 different ones),
// so most rows are found here by a hash of three words instead of eight
// palette lookups.
class RowCache {
 public:
  static constexpr std::size_t row_bytes = TilePicture::tile_row_bytes;
  // The row's indices, or null when it is not here. The row is read once,
  // as the words that both pick its slot and compare it.
  const std::uint8_t* find(const std::uint8_t* p) {
    const Words w = words_at(p);
    const Entry* e = slots_.find(slot(w));
    return e && e->pixels == w ? e->indices : nullptr;
  }
  void add(const std::uint8_t* p, const std::uint8_t* indices) {
    const Words w = words_at(p);
    Entry& e = slots_.fill(slot(w));
    e.pixels = w;
    std::memcpy(e.indices, indices, TilePicture::tile_size);
  }
  // Forgets every row: a new message, a new palette.
  void empty() { slots_.empty(); }

 private:
  using Words = std::array<std::uint64_t, row_bytes / 8>;
  static_assert(sizeof(Words) == row_bytes);
  static Words words_at(const std::uint8_t* p) {
    Words w;
    std::memcpy(w.data(), p, row_bytes);
    return w;
  }
  struct Entry {
    Words pixels;
    std::uint8_t indices[TilePicture::tile_size];
    unsigned round = 0;
  };
  using Table = Slots<Entry, 8>;
  static std::size_t slot(const Words& w) {
    const std::uint64_t h = (w[0] * 0x9e3779b97f4a7c15u ^ w[1]) * 0xc2b2ae3d27d4eb4fu ^ w[2];
    return static_cast<std::size_t>((h * 0x165667b19e3779f9u) >> (64 - Table::bits));
  }
  Table slots_;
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
      const std::uint32_t c = TilePicture::colour_at(p);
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

int depth_for(int colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Indices (one a byte) packed `depth` bits each from the high bits down
// into `out`; a rectangle's row is a whole number of tiles, so of bytes at
// every depth.
void pack(const std::vector<std::uint8_t>& indices, int depth, std::vector<std::uint8_t>& out) {
  if (depth == 8) {
    out.assign(indices.begin(), indices.end());
    return;
  }
  const int per_byte = 8 / depth;
  out.resize(indices.size() / per_byte);
  const std::uint8_t* in = indices.data();
  std::uint8_t* to = out.data();
  if (depth == 4) {  // the usual depth: eight indices a word, as halves of 16-bit lanes
    std::size_t i = 0;
    for (; i + 4 <= out.size(); i += 4) {
      std::uint64_t x;
      std::memcpy(&x, in + 2 * i, 8);
      x = (x & 0x000f000f000f000fu) << 4 | (x & 0x0f000f000f000f00u) >> 8;
      x = (x | x >> 8) & 0x0000ffff0000ffffu;
      const auto four = static_cast<std::uint32_t>(x | x >> 16);
      std::memcpy(to + i, &four, 4);
    }
    for (; i < out.size(); ++i) to[i] = static_cast<std::uint8_t>(in[2 * i] << 4 | in[2 * i + 1]);
    return;
  }
  for (std::uint8_t& byte : out) {
    unsigned b = 0;
    for (int i = 0; i < per_byte; ++i) b = b << depth | *in++;
    byte = static_cast<std::uint8_t>(b);
  }
}

// The palette indices of one tile row (TilePicture::tile_size pixels, `w` of them in the picture;
// the rest, past its edge, index 0) into `out`; false when the palette is full.
class RowIndexer {
 public:
  RowIndexer(Palette& palette, RowCache& rows) : palette_(palette), rows_(rows) {}
  bool put(const TilePicture& picture, int tile, int y, std::uint8_t* out) {
    if (const std::uint32_t c = picture.colour_of(tile); c != TilePicture::mixed) {
      if (!index(c)) return false;
      std::memset(out, last_index_, TilePicture::tile_size);
      return true;
    }
    const Rect r = picture.tile_rect(tile);
    const std::uint8_t* p = picture.tile_pixels(tile) + y * TilePicture::tile_row_bytes;
    const bool full = r.w == TilePicture::tile_size && y < r.h;
    if (full) {
      if (const std::uint8_t* known = rows_.find(p)) {
        std::memcpy(out, known, TilePicture::tile_size);
        return true;
      }
    }
    const int w = y < r.h ? r.w : 0;
    for (int i = 0; i < w; ++i) {
      if (!index(TilePicture::colour_at(p + 3 * i))) return false;
      out[i] = static_cast<std::uint8_t>(last_index_);
    }
    std::memset(out + w, 0, static_cast<std::size_t>(TilePicture::tile_size - w));
    if (full) rows_.add(p, out);
    return true;
  }

 private:
  bool index(std::uint32_t c) {
    if (c == last_) return true;
    last_ = c;
    last_index_ = palette_.index_of(c);
    return last_index_ >= 0;
  }
  Palette& palette_;
  RowCache& rows_;
  std::uint32_t last_ = ~0u;
  int last_index_ = 0;
};

// The palette indices of whole tiles into the image, whose rows are
// `stride` bytes apart; false when the palette is full. A tile of several
// colours that was indexed before in this message is found by its pixels,
// as the tiles that change in a drag step repeat (the curves' strokes): a
// hash of its words and one comparison instead of a lookup for each row.
class TileIndexer {
 public:
  struct Entry {
    std::uint8_t indices[TilePicture::tile_size * TilePicture::tile_size];
    int tile = 0;
    unsigned round = 0;
  };
  using Table = Slots<Entry, 8>;
  // Both tables emptied: they are this message's.
  TileIndexer(Palette& palette, Table& tiles, RowCache& rows)
      : rows_(palette, rows), tiles_(tiles) {
    tiles.empty();
    rows.empty();
  }
  bool put(const TilePicture& picture, int tile, std::uint8_t* out, std::size_t stride) {
    constexpr int side = TilePicture::tile_size;
    const Rect r = picture.tile_rect(tile);
    if (picture.colour_of(tile) != TilePicture::mixed || r.w != side || r.h != side) {
      for (int y = 0; y < side; ++y)
        if (!rows_.put(picture, tile, y, out + y * stride)) return false;
      return true;
    }
    const std::uint8_t* pixels = picture.tile_pixels(tile);
    const std::size_t s = slot(pixels);
    const Entry* e = tiles_.find(s);
    if (!e || std::memcmp(picture.tile_pixels(e->tile), pixels, tile_bytes) != 0) {
      Entry& fresh = tiles_.fill(s);
      for (int y = 0; y < side; ++y)
        if (!rows_.put(picture, tile, y, fresh.indices + y * side)) return false;
      fresh.tile = tile;
      e = &fresh;
    }
    for (int y = 0; y < side; ++y) std::memcpy(out + y * stride, e->indices + y * side, side);
    return true;
  }

 private:
  static constexpr std::size_t tile_bytes = TilePicture::tile_size * TilePicture::tile_row_bytes;
  static std::size_t slot(const std::uint8_t* pixels) {
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < tile_bytes; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, pixels + i, 8);
      h = (h ^ w) * 0x9e3779b97f4a7c15u;
    }
    return static_cast<std::size_t>(h >> (64 - Table::bits));
  }
  RowIndexer rows_;
  Table& tiles_;
};

// What an encoder keeps from message to message: its deflate stream, its
// tables of tiles and rows and the room of the images it builds, so that a
// drag step allocates no more than its messages and clears no tables.
struct Workspace {
  // The room kept at most for each image: a drag step's (a Show bands step
  // indexes some 64 KB), not a whole picture's (770 KB of indices for a
  // page that opens), which would stay with the server.
  static constexpr std::size_t kept = 256 * 1024;
  void give_back_large() {
    for (std::vector<std::uint8_t>* v : {&indices, &bits, &image})
      if (v->capacity() > kept) std::vector<std::uint8_t>().swap(*v);
  }
  DeflateStream deflater{zlib_level};
  TileIndexer::Table tiles;
  RowCache rows;
  std::vector<std::uint8_t> indices, bits, image;
};

// The image of page_protocol.h's palette encoding: the depth, whether
// deflated, the palette, then the rectangles' indices row by row.
// Made in work.image from work.indices.
void palette_image(const Palette& palette, Workspace& work) {
  const int depth = depth_for(palette.size());
  pack(work.indices, depth, work.bits);
  const std::vector<std::uint8_t>& bits = work.bits;
  std::vector<std::uint8_t>& image = work.image;
  image.assign({static_cast<std::uint8_t>(depth), 1,
                static_cast<std::uint8_t>(palette.size() & 255),
                static_cast<std::uint8_t>(palette.size() >> 8)});
  image.insert(image.end(), palette.colours(), palette.colours() + 3 * palette.size());
  const std::size_t head = image.size();
  if (!work.deflater.append(bits.data(), bits.size(), image) ||
      image.size() - head >= bits.size()) {
    image.resize(head);
    image[1] = 0;  // as they are: deflating saved nothing
    image.insert(image.end(), bits.begin(), bits.end());
  }
}

// The message of these runs' tiles, adding their colours to the palette;
// empty when they do not fit it.
std::string palette_message(const TilePicture& picture, const std::vector<TileRun>& runs,
                            Palette& palette, Workspace& work) {
  const int columns = picture.columns();
  const std::vector<TileRectangle> rectangles = rectangles_of(columns, runs);
  std::size_t pixels = 0;
  for (const TileRectangle& r : rectangles)
    pixels += std::size_t{TilePicture::tile_size} * TilePicture::tile_size * r.columns * r.rows;
  work.indices.resize(pixels);
  TileIndexer tiles(palette, work.tiles, work.rows);
  constexpr int side = TilePicture::tile_size;
  std::uint8_t* out = work.indices.data();
  for (const TileRectangle& r : rectangles) {
    const std::size_t stride = std::size_t{side} * r.columns;
    for (int row = 0; row < r.rows; ++row)
      for (int c = 0; c < r.columns; ++c)
        if (!tiles.put(picture, r.first + row * columns + c, out + row * side * stride + c * side,
                       stride))
          return {};
    out += stride * side * r.rows;
  }
  palette_image(palette, work);
  return tile_message(TileImage::palette, picture, rectangles, work.image);
}

class PaletteTiles : public TileEncoder {
 public:
  std::vector<std::string> encode(const TilePicture& picture,
                                  const std::vector<TileRun>& runs) override {
    if (runs.empty()) return {};
    Palette palette;
    std::string whole = palette_message(picture, runs, palette, work_);
    work_.give_back_large();
    if (!whole.empty()) return one_message(std::move(whole));
    // More than 256 colours: the tiles that fit one palette, then the others as raw RGBA.
    Palette fitting;
    std::vector<int> indexed, rgba;
    for (int t : tiles_of(runs)) (fits_palette(picture, t, fitting) ? indexed : rgba).push_back(t);
    std::vector<std::string> messages;
    if (!indexed.empty())
      messages.push_back(palette_message(picture, runs_of(picture, indexed), fitting, work_));
    work_.give_back_large();
    for (std::string& m : rgba_->encode(picture, runs_of(picture, rgba)))
      messages.push_back(std::move(m));
    return messages;
  }

 private:
  Workspace work_;
  std::unique_ptr<TileEncoder> rgba_ = rgba_tile_encoder();
};

}  // namespace

std::unique_ptr<TileEncoder> palette_tile_encoder() {
  return std::make_unique<PaletteTiles>();
}

}  // namespace platform::display
