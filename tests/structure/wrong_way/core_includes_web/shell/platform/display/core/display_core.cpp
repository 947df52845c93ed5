// Wrong way: the display core reaching into the web display over it.
#include "shell/platform/display/core/display_core.h"

#include "shell/platform/display/web/web_display.h"
