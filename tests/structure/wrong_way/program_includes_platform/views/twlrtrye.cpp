// Wrong way: a view reaching past winapi.h into the surface.
#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"
