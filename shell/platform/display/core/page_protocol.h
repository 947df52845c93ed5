// What travels between the program and a page, whatever carries it (a
// WebSocket, or calls inside the page in the in-browser build).
//
// Page to program, one JSON text message per user action (the actions and
// keys of core/user_actions.h; a test holds this list to them):
//   {"do":"menu","id":141}            a command of the main window's menu
//   {"do":"click","id":700}           a button of the active dialog
//   {"do":"scroll","id":70,"code":5,"pos":120}   a scroll bar notification
//   {"do":"key","key":"enter"}        a key in the active dialog, one of
//                                     keys: enter escape tab backtab left right up down
//                                     (backtab is Shift+Tab; the arrows move within a group)
//   {"do":"close","window":3}         the close box of a window (without
//                                     "window": of the active window; 0 is
//                                     no window, refused as any unknown one)
//   {"do":"ok"}                       the OK button of the message box
//   {"do":"readings","command":"check"}   a command of the readings panel
//   {"do":"recording"}                the program's recording, answered with
//                                     a "recording" message before its ack
// Anything else is malformed and closes the connection that sent it.
//
// Program to page:
//   text   {"t":"state","version":V,"windows":{...},"msgbox":..,"ended":..}
//          the whole state: the window system's (window_state()), the
//          message box, and the end (with "stopped":SIGNAL when a signal
//          ended the program). A page's first message.
//   text   {"t":"patch","ops":[...]}  what changed since the page's last
//          state, as JSON Patch operations (RFC 6902: add, remove, replace)
//          over that last state message, which they turn into the new one.
//   text   {"t":"readings","part":"view","value":...}  one member of the
//          program's readings (shell/platform/readings.h), its value as the
//          program published it: "units", "constants", "view", "fan" (the
//          chart), then the explorations "probability", "tunnel", "crystal"
//          and "crystal_fan", in that order. A page gets each part once it
//          opens, then each part again only when it changed (a page that
//          fell behind: its latest); the readings are the object of the
//          parts it holds, none (no readings) until the first comes.
//   text   {"t":"recording","version":1,"runFile":"…","actions":[{"t":MS,
//          "action":{…}},…],"full":false}  every action the program took
//          since the display started, from every page, in the order taken,
//          with its time in ms; "full" when it reached 4 MB and stopped
//          growing (action_recording.h).
//   text   {"t":"pages","n":N}  N pages are connected now; sent to each page
//          when it opens and whenever the count changes.
//   text   {"t":"ack","n":N,...}  the page's Nth action has been taken (or
//          refused); sent after the picture that shows its effect. A taken
//          action's answer tells how long the program worked on it
//          ("work_ms"), how long publishing what changed took ("publish_ms")
//          and how long handing the publish before to every page took
//          ("send_ms"; a publish's own sending comes after its answers).
//   binary a bundle: the messages that go to the page at one time (those of
//          one publish), in order, in one WebSocket message:
//          'B' (0x42), then for each message 1 byte (0 text, 1 binary), its
//          length in 4 bytes (little-endian) and its bytes. A page takes
//          them one after another as if each had come alone. Several
//          messages come as a bundle, one comes alone.
//   binary tiles of the main window's client area (numbers little-endian):
//          offset  bytes
//          0       1     'T' (0x54)
//          1       1     the image's encoding: 0 PNG (palette or RGB),
//                        1 raw RGBA (4 bytes a pixel, rows top down)
//          2       2     S, the tile size in pixels (8)
//          4       2     W, the surface's width in tiles: tile i covers the
//                        square at x = (i mod W)·S, y = (i div W)·S
//          6       2     A, the image's width in tiles (PNG; 0 for raw RGBA)
//          8       2     R, the number of runs
//          10      4·R   the runs: first tile, count; each within one row of
//                        tiles, in rising order
//          10+4·R        the image:
//            PNG       the runs' tiles one after another, A to a row of S×S
//                      squares (the last row padded), so that a run of tiles
//                      is a run of squares
//            raw RGBA  rectangles of tiles, one after another, each its rows
//                      of pixels top down: a run that has the same first
//                      column and count as a run in the row of tiles just
//                      above it adds a row to that run's rectangle, any other
//                      run starts a rectangle; the rectangles come in the
//                      order they start (core/tile_rectangles.h)
//          A page paints each square at its tile's place (squares reaching
//          past the surface's edge are cut there). A new page gets every
//          tile once, then the tiles that differ from what it was last sent.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/display/core/page_link.h"
#include "shell/platform/display/core/user_actions.h"
#include "shell/platform/display/state_tree.h"

namespace platform::display {

// nullopt when the text is not one of the actions above.
std::optional<Action> parse_action(std::string_view text);

struct MessageBoxShown {
  std::string caption;
  std::string text;
};

// The whole state a page needs besides the pixels, as the state message;
// as parts, those that did not change shared with the last ones made.
StatePart state_parts(const std::optional<MessageBoxShown>& box,
                      const std::optional<int>& ended_status,
                      const std::optional<int>& stopped_by = std::nullopt);
nlohmann::json state_message(const std::optional<MessageBoxShown>& box,
                             const std::optional<int>& ended_status,
                             const std::optional<int>& stopped_by = std::nullopt);
// One part of the readings (readings_feed.h), its value the text as the
// program published it.
std::string readings_message(const std::string& part, const std::string& value);
std::string to_text(const nlohmann::json& message);
// The patch message that turns state message `from` into `to`.
std::string patch_message(const nlohmann::json& from, const nlohmann::json& to);
std::string patch_message(const StateNode& from, const StateNode& to);

// The answer to a page's nth action: why it was refused (null: taken) and,
// for a taken action, how long the program worked on it and how long
// publishing what changed took.
std::string ack_message(unsigned long n, const char* refused, double work_ms, double publish_ms,
                        double send_ms);

// A bundle's framing of `batch` (page_link.h): the 'B', then the 5 bytes
// that come before each message's bytes, the first message's at offset 1.
std::string bundle_heads(const Batch& batch);

// How many pages are connected.
std::string pages_message(std::size_t count);

}  // namespace platform::display
