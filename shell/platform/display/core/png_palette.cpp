/*
 * Packs one-byte palette indices to 1, 2, 4 or 8 bits and wraps them in a complete PNG in memory.
 * The packed rows go first into a scratch buffer, which zlib then deflates straight into the
 * output vector, between the chunk's header and its checksum. The zlib stream and the scratch
 * buffer are members reused from call to call, so one object can run only one encode at a time.
 */
#include "shell/platform/display/core/png_palette.h"

#include <zlib.h>

#include <cstring>

namespace platform::display {

namespace {

// PNG palettes have no depths in between, so 5 colours take 4 bits and 17 take 8.
int depth_for(int colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk around the data already appended from `start` on: its length
// before it (reserved at `start` - 8 with the type), its CRC after it.
std::size_t begin_chunk(std::vector<std::uint8_t>& out, const char* type) {
  put_u32(out, 0);
  out.insert(out.end(), type, type + 4);
  return out.size();
}
void end_chunk(std::vector<std::uint8_t>& out, std::size_t start) {
  const auto length = static_cast<std::uint32_t>(out.size() - start);
  for (int i = 0; i < 4; ++i)
    out[start - 8 + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  // The CRC starts at the type, 4 bytes before the data, which PNG includes in the checksum but
  // not in the length.
  put_u32(out,
          static_cast<std::uint32_t>(crc32(0, &out[start - 4], static_cast<uInt>(length + 4))));
}

}  // namespace

// The zeroed z_stream makes zlib use its own allocator; `ready` keeps a stream that failed to
// initialise from being used or ended.
struct PalettePng::Stream {
  z_stream z{};
  bool ready = false;
};

PalettePng::PalettePng(int zlib_level) : stream_(std::make_unique<Stream>()) {
  stream_->ready = deflateInit(&stream_->z, zlib_level) == Z_OK;
}

PalettePng::~PalettePng() {
  if (stream_->ready) deflateEnd(&stream_->z);
}

std::vector<std::uint8_t> PalettePng::encode(const std::uint8_t* indices, int width, int height,
                                             const std::uint8_t* palette, int colours) {
  std::vector<std::uint8_t> out;
  if (!stream_->ready || width <= 0 || height <= 0 || colours < 1 || colours > 256) return out;
  const int depth = depth_for(colours);
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
  // One filter byte a row, and 5 pixels of 4 bits round up to 3 bytes. Bytes of the last image may
  // remain here, but the loop overwrites every one.
  rows_.resize((row_bytes + 1) * static_cast<std::size_t>(height));
  std::uint8_t* out_row = rows_.data();
  for (int y = 0; y < height; ++y, out_row += row_bytes + 1) {
    const std::uint8_t* in = indices + static_cast<std::size_t>(y) * width;
    std::uint8_t* p = out_row;
    *p++ = 0;  // no filter
    if (depth == 8) {
      std::memcpy(p, in, static_cast<std::size_t>(width));
      continue;
    }
    if (depth == 4) {  // the usual depth: two indices a byte, a loop the compiler widens
      for (int x = 0; x + 1 < width; x += 2)
        *p++ = static_cast<std::uint8_t>(in[x] << 4 | in[x + 1]);
      if (width % 2 != 0) *p = static_cast<std::uint8_t>(in[width - 1] << 4);
      continue;
    }
    // Indices packed from the high bits down, the last byte padded.
    unsigned byte = 0;
    int bits = 0;
    for (int x = 0; x < width; ++x) {
      byte = byte << depth | in[x];
      if ((bits += depth) == 8) {
        *p++ = static_cast<std::uint8_t>(byte);
        byte = 0;
        bits = 0;
      }
    }
    // 3 pixels of 2 bits leave 6 bits, moved up by 2 to fill the byte from its high end.
    if (bits > 0) *p = static_cast<std::uint8_t>(byte << (8 - bits));
  }

  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  z_stream& z = stream_->z;
  // Room for the worst case lets the single deflate call below finish the stream.
  const std::size_t bound = deflateBound(&z, static_cast<uLong>(rows_.size()));
  out.reserve(sizeof signature + 25 + 12 + 3 * static_cast<std::size_t>(colours) + 12 + bound + 12);
  out.insert(out.end(), signature, signature + sizeof signature);
  std::size_t start = begin_chunk(out, "IHDR");
  put_u32(out, static_cast<std::uint32_t>(width));
  put_u32(out, static_cast<std::uint32_t>(height));
  out.insert(out.end(), {static_cast<std::uint8_t>(depth), 3, 0, 0, 0});  // palette, no interlace
  end_chunk(out, start);
  start = begin_chunk(out, "PLTE");
  out.insert(out.end(), palette, palette + 3 * colours);
  end_chunk(out, start);

  start = begin_chunk(out, "IDAT");
  out.resize(start + bound);
  // Keeps the level and the allocations but zeroes total_out, which below must count this image's
  // bytes alone.
  deflateReset(&z);
  z.next_in = rows_.data();
  z.avail_in = static_cast<uInt>(rows_.size());
  z.next_out = &out[start];
  z.avail_out = static_cast<uInt>(bound);
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
  out.resize(start + z.total_out);
  end_chunk(out, start);
  start = begin_chunk(out, "IEND");
  end_chunk(out, start);
  return out;
}

}  // namespace platform::display
