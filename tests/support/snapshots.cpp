/*
 * Turns PNG data into packed RGB rows and state dumps into JSON. The two PNG readers differ only
 * in how they begin, from a file or from memory; finish_read then does the shared checking, sizing
 * and decoding.
 */
#include "tests/support/snapshots.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "tests/support/scratch.h"

namespace twtest {

namespace {

// Decodes an image whose header was read (begun); throws when that failed.
Image finish_read(png_image& png, bool begun, const std::string& what) {
  if (!begun) throw std::runtime_error("cannot read " + what);
  // Must be set before PNG_IMAGE_SIZE, which works from it: 1024 x 2 pixels at three bytes each
  // need 6144 bytes.
  png.format = PNG_FORMAT_RGB;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means rows without padding, which pixel() relies on.
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot decode " + what);
  return image;
}

}  // namespace

COLORREF Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // In an image 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return RGB(p[0], p[1], p[2]);
}

int Image::count(COLORREF c, const PixelRect& r) const {
  int n = 0;
  // Parts of r outside the image read as 0, so they count when c is black.
  for (int y = r.y0; y < r.y1; y++)
    for (int x = r.x0; x < r.x1; x++) n += pixel(x, y) == c;
  return n;
}

Image read_png(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_file(&png, file.c_str()) != 0;
  return finish_read(png, begun, file.string());
}

Image decode_png(const std::vector<std::uint8_t>& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
  return finish_read(png, begun, "the PNG bytes");
}

nlohmann::json read_state(const std::filesystem::path& file) {
  // Checked first because read_file gives "" for a missing file, and the parse error would not
  // name it.
  if (!std::filesystem::exists(file)) throw std::runtime_error("no state dump " + file.string());
  return nlohmann::json::parse(read_file(file));
}

}  // namespace twtest
