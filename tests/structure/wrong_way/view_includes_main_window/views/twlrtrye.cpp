// Wrong way: a view including the main window for its handle.
#include "graph/grpwindow.h"
#include "shell/shell.h"
