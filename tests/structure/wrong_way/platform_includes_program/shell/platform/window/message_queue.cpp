// Wrong way: the window system calling up into the shell.
#include "shell/shell.h"
