// Wrong way: the readings reading the launcher's options.
#include "launcher/options.h"
#include "readings/readings.h"
