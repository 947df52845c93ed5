// The window the program's graphs are drawn into: the main window, set by its
// procedure (shell/). A global of the classic design, declared below the
// views and the sampler so that they draw without including the main window.
#pragma once

#include "shell/platform/winapi.h"

extern HWND hwnd;
