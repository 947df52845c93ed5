// The sampler's drawing: the other tie, allowed.
#include "graph/graph.h"
#include "graph/grpwindow.h"
#include "model/wellmodel.h"
