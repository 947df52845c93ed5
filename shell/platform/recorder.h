// A recorder that tests attach to see every drawing call with its arguments.
#pragma once

#include <string>
#include <vector>

#include "shell/platform/winapi.h"

namespace platform {

struct DrawCall {
  std::string op;             // the operation's name, e.g. "LineTo"
  int handle = 0;             // the context (or the window for GetDC/ReleaseDC)
  std::vector<long> args;     // the integer arguments in call order
  std::vector<POINT> points;  // Polyline's points
  std::string text;           // TextOutA's text (length applied)
};

struct DrawRecorder {
  std::vector<DrawCall> calls;
  void clear() { calls.clear(); }
};

// Attach a recorder (nullptr detaches). Calls are recorded whether or not
// they change a pixel.
void attach_recorder(DrawRecorder* recorder);
void record_call(DrawCall call);  // used by the drawing layer

}  // namespace platform
