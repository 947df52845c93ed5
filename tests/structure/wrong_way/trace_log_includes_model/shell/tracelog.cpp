// Wrong way: the trace log reading the model it sits below.
#include "model/wellmodel.h"
#include "shell/tracelog.h"
