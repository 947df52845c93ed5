/*
 * Turns runs into tile numbers and back, and lays out the binary tile message: a fixed header,
 * three numbers for each rectangle, then the image bytes.
 */
#include "shell/platform/display/core/tile_message.h"

namespace platform::display {

namespace {

// Low byte first, so 300 becomes 44, 1; bits above the low 16 are dropped.
void put_u16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 255));
  out.push_back(static_cast<char>((v >> 8) & 255));
}

}  // namespace

std::vector<int> tiles_of(const std::vector<TileRun>& runs) {
  std::vector<int> tiles;
  for (const TileRun& r : runs)
    for (int i = 0; i < r.count; ++i) tiles.push_back(r.first + i);
  return tiles;
}

std::vector<TileRun> runs_of(const TilePicture& picture, const std::vector<int>& tiles) {
  std::vector<TileRun> runs;
  for (int t : tiles) {
    // With 10 columns, tiles 8, 9, 10, 11 become two runs of 2, from 8 and from 10, because 10
    // starts a new row.
    if (!runs.empty() && runs.back().first + runs.back().count == t && t % picture.columns() != 0)
      ++runs.back().count;
    else
      runs.push_back(TileRun{t, 1});
  }
  return runs;
}

std::string tile_message(TileImage encoding, const TilePicture& picture,
                         const std::vector<TileRectangle>& rectangles,
                         const std::vector<std::uint8_t>& image) {
  std::string out;
  out.reserve(8 + 6 * rectangles.size() + image.size());
  out.push_back('T');
  out.push_back(static_cast<char>(encoding));
  put_u16(out, TilePicture::tile_size);
  put_u16(out, picture.columns());
  put_u16(out, static_cast<int>(rectangles.size()));
  for (const TileRectangle& r : rectangles) {
    put_u16(out, r.first);
    put_u16(out, r.columns);
    put_u16(out, r.rows);
  }
  // This may add nothing: the raw RGBA encoder passes an empty image and writes its pixels after
  // the returned header.
  out.append(image.begin(), image.end());
  return out;
}

}  // namespace platform::display
