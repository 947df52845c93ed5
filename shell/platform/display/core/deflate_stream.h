// One zlib deflate stream kept from message to message: setting a stream up
// costs more than deflating the small images of a drag step's tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::display {

class DeflateStream {
 public:
  explicit DeflateStream(int zlib_level);
  ~DeflateStream();
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;

  // `bytes` as one zlib stream (RFC 1950) appended to `out`; false, and
  // `out` as it was, when zlib fails.
  bool append(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace platform::display
