// Wrong way: the trace log reading the model it sits below.
#include "shell/tracelog.h"

#include "model/wellmodel.h"
