/*
 * Empties the layer's shared state one table at a time, then detaches the recorder, so later
 * drawing calls go unrecorded.
 */
#include "shell/platform/gdi/gdi_reset.h"

#include "shell/platform/gdi/device_context.h"
#include "shell/platform/gdi/gdi_object_table.h"
#include "shell/platform/gdi/recorder.h"
#include "shell/platform/gdi/surface.h"

namespace platform {

void reset_drawing_layer() {
  forget_device_contexts();
  forget_gdi_objects();
  destroy_client_surfaces();
  attach_recorder(nullptr);
}

}  // namespace platform
