// A recorder that tests attach to see every drawing call with its arguments.
#pragma once

#include <string>
#include <vector>

#include "shell/platform/winapi.h"

namespace platform {

// What each operation records, besides its name:
//   GetDC, ReleaseDC            handle: the window; args: the context
//   CreatePen                   handle: the new pen (0 on failure); args: style, width, colour
//   CreateFontIndirectA         handle: the new font (0 on failure); args: height, width,
//                               weight; text: the face name
//   SelectObject                args: the object
//   PatBlt                      args: x, y, width, height, raster operation
//   MoveToEx, LineTo            args: x, y
//   Polyline                    args: the count; points: the points
//   TextOutA                    args: x, y; text: the text
//   SetTextColor, SetBkMode     args: the colour or mode
struct DrawCall {
  std::string op;             // the operation's name, e.g. "LineTo"
  int handle = 0;             // the context, unless the table above says otherwise
  std::vector<long> args;     // the integer arguments in call order
  std::vector<POINT> points;  // Polyline's points
  std::string text;           // TextOutA's text (length applied), or the face name
};

struct DrawRecorder {
  std::vector<DrawCall> calls;
  void clear() { calls.clear(); }
};

// Attach a recorder (nullptr detaches). Calls are recorded whether or not
// they change a pixel.
void attach_recorder(DrawRecorder* recorder);
DrawRecorder* attached_recorder();  // null when none is attached

// Used by the drawing layer: the call that `make` returns is built only
// while a recorder is attached, as its lists cost an allocation each and a
// drawing step makes thousands of calls.
template <class Make>
void record_call(Make make) {
  if (DrawRecorder* recorder = attached_recorder()) recorder->calls.push_back(make());
}

}  // namespace platform
