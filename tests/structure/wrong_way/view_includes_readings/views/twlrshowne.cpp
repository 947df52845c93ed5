// Wrong way: a view publishing readings itself, past the readings module.
#include "shell/platform/readings.h"
#include "shell/platform/winapi.h"
