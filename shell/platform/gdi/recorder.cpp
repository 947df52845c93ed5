#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {
DrawRecorder* attached = nullptr;
}  // namespace

void attach_recorder(DrawRecorder* recorder) {
  attached = recorder;
}

void record_call(DrawCall call) {
  if (attached) attached->calls.push_back(std::move(call));
}

}  // namespace platform
