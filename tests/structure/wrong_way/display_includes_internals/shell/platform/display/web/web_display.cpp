// Wrong way: a display reading the window table.
#include "shell/platform/display/window_state.h"
#include "shell/platform/window/window_table.h"
