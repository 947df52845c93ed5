// Wrong way: a tool borrowing the launcher's option parser.
#include "launcher/options.h"
#include "tools/levels/runload.h"
