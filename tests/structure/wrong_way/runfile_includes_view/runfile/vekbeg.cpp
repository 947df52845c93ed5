// Wrong way: the run-file reader including a view's header.
#include "model/widthbar.h"
#include "views/twlscroll.h"
