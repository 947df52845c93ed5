// Start-up, the main window and its commands.
#pragma once

#include "shell/platform/winapi.h"

extern HINSTANCE hinst;  // the program instance
extern HMENU hmenum;     // the main menu

int vekmn(HINSTANCE instance, HINSTANCE previous, char* command_line, int show);
LRESULT vekwndpr(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
