// Wrong way: the resources tracing, beside the trace log rather than over it.
#include "shell/tracelog.h"
