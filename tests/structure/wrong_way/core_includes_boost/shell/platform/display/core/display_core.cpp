// Wrong way: the display core taking up the network library.
#include <boost/beast/core.hpp>
#include <string>

#include "shell/platform/display/core/display_core.h"
