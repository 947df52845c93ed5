// Wrong way: the readings module reaching into the display side of the channel.
#include "shell/platform/display/readings_feed.h"
#include "shell/platform/readings.h"
