// Wrong way: a graph routine reading the model past the erase's irop.
#include "graph/graph.h"
#include "model/wellmodel.h"
