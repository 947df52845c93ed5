// What a view answers for a message or a command it leaves to the platform.
#pragma once

#include "shell/platform/winapi.h"

// FALSE, after the per-message trace line (above level 10).
INT_PTR twlpass();
