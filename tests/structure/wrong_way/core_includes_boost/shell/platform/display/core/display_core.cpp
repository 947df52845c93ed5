// Wrong way: the display core taking up the network library.
#include "shell/platform/display/core/display_core.h"

#include <boost/beast/core.hpp>
#include <string>
