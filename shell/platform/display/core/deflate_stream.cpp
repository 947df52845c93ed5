/*
 * Compresses each message as a complete zlib stream of its own, reusing one z_stream so that its
 * buffers are allocated only once.
 */
#include "shell/platform/display/core/deflate_stream.h"

#include <zlib.h>

namespace platform::display {

struct DeflateStream::Stream {
  z_stream z{};
  bool ready = false;
};

DeflateStream::DeflateStream(int zlib_level) : stream_(std::make_unique<Stream>()) {
  // If this fails, append() returns false and the destructor skips deflateEnd.
  stream_->ready = deflateInit(&stream_->z, zlib_level) == Z_OK;
}

DeflateStream::~DeflateStream() {
  if (stream_->ready) deflateEnd(&stream_->z);
}

bool DeflateStream::append(const std::uint8_t* bytes, std::size_t size,
                           std::vector<std::uint8_t>& out) {
  if (!stream_->ready) return false;
  z_stream& z = stream_->z;
  const std::size_t start = out.size();
  const std::size_t bound = deflateBound(&z, static_cast<uLong>(size));
  out.resize(start + bound);
  // Starts a new stream and zeroes total_out, which the final resize relies on.
  deflateReset(&z);
  z.next_in = const_cast<std::uint8_t*>(bytes);  // zlib's interface; it does not write there
  z.avail_in = static_cast<uInt>(size);
  z.next_out = &out[start];
  z.avail_out = static_cast<uInt>(bound);
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  // Trims the spare room: start 100 and 40 bytes written leave 140.
  out.resize(done ? start + z.total_out : start);
  return done;
}

}  // namespace platform::display
