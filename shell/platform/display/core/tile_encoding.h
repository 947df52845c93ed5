// How tiles travel: as the binary tile messages of page_protocol.h, with an
// image encoding that the transport chooses. The WebSocket sends palette
// indices, deflated where that is smaller, which the page inflates and
// expands; a page that holds the program itself takes raw pixels and
// decodes nothing. Either way the page paints rectangles (putImageData).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform/display/core/tile_picture.h"

namespace platform::display {

class TileEncoder {
 public:
  virtual ~TileEncoder() = default;
  // The messages that carry these runs of the picture's tiles, few of them
  // (none for no runs).
  virtual std::vector<std::string> encode(const TilePicture& picture,
                                          const std::vector<TileRun>& runs) = 0;
};

// An encoder's one message as its result, moved in: a braced list
// (`return {message}`) would copy it, megabytes for a whole window.
inline std::vector<std::string> one_message(std::string message) {
  std::vector<std::string> messages;
  messages.push_back(std::move(message));
  return messages;
}

// Palette indices: the tiles whose colours fit one palette of 256, any
// others as raw RGBA.
std::unique_ptr<TileEncoder> palette_tile_encoder();
// Raw RGBA in one message.
std::unique_ptr<TileEncoder> rgba_tile_encoder();

}  // namespace platform::display
