// Wrong way: the main window reaching into the readings beside it.
#include "readings/readings.h"
#include "shell/shell.h"
#include "views/views.h"
