// PNG encodings with libpng: 8-bit RGB, no filter (the filters cost three
// times the time for little gain on plot-like pictures).
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "shell/platform/gdi/surface.h"

namespace platform {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// What libpng writes: rows of RGB pixels.
struct Rows {
  const std::uint8_t* const* rows;
  int width;
  int height;
};

// Runs libpng over the rows; false when libpng reports an error. Kept free of
// objects with destructors, since libpng's errors leave it by longjmp.
bool encode_rows(std::vector<std::uint8_t>& out, const Rows& image, int zlib_level) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, std::clamp(zlib_level, 0, 9));
  png_write_info(png, info);
  png_write_rows(png, const_cast<png_bytepp>(image.rows), static_cast<png_uint_32>(image.height));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> encode(const std::uint8_t* pixels, std::size_t stride, int width,
                                 int height, int zlib_level) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(height));
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = pixels + r * stride;
  if (!encode_rows(out, Rows{rows.data(), width, height}, zlib_level)) out.clear();
  return out;
}

}  // namespace

// The area is clipped to the surface; an empty area gives no bytes.
std::vector<std::uint8_t> encode_png(const Surface& s, const Rect& area, int zlib_level) {
  const Rect c = area.intersected(Rect{0, 0, s.width(), s.height()});
  if (c.empty()) return {};
  const std::size_t stride = static_cast<std::size_t>(s.width()) * 3;
  return encode(s.rgb() + static_cast<std::size_t>(c.y) * stride + std::size_t{3} * c.x, stride,
                c.w, c.h, zlib_level);
}

std::vector<std::uint8_t> encode_png_rgb(const std::uint8_t* rgb, int width, int height,
                                         int zlib_level) {
  return encode(rgb, static_cast<std::size_t>(std::max(width, 0)) * 3, width, height, zlib_level);
}

bool write_png_file(const Surface& s, const std::string& path) {
  const std::vector<std::uint8_t> png = encode_png(s, Rect{0, 0, s.width(), s.height()});
  if (png.empty()) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace platform
