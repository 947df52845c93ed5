// Wrong way: the model taking the width mapping from a view.
#include "model/wellmodel.h"
#include "views/twlscroll.h"
