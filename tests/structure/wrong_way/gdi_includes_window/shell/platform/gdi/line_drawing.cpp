// Wrong way: the drawing layer reaching into the window table.
#include "shell/platform/window/window_table.h"
