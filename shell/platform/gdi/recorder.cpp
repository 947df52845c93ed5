/*
 * Holds one process-wide pointer to the recorder; attaching replaces it and frees nothing.
 */
#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {
DrawRecorder* attached = nullptr;
}  // namespace

void attach_recorder(DrawRecorder* recorder) {
  attached = recorder;
}

DrawRecorder* attached_recorder() {
  return attached;
}

}  // namespace platform
