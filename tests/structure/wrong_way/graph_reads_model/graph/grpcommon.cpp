// The erase's irop: one of the two ties, allowed.
#include "graph/grpcommon.h"

#include "model/wellmodel.h"
