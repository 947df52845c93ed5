#include "tests/support/fresh_platform.h"

#include "shell/platform/display/display.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/gdi_reset.h"
#include "shell/platform/resource/resources.h"

namespace twtest {

// The window system first: it gives back its windows' client surfaces.
void reset_platform() {
  platform::reset_window_system();
  platform::set_display(nullptr);
  platform::forget_resources();
  platform::reset_drawing_layer();
}

}  // namespace twtest
