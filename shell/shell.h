// Start-up, the main window and its commands.
#pragma once

#include "shell/platform/winapi.h"

constexpr int IDM_QUIT = 100;
constexpr int IDM_TRYE = 141;
constexpr int IDM_SHOWEY = 151;
constexpr int IDM_SHOWNE = 161;
constexpr int IDM_CONTENTS = 162;
constexpr int IDM_ABOUT = 163;

extern HINSTANCE hinst;  // the program instance
extern HMENU hmenum;     // the main menu

int vekmn(HINSTANCE instance, HINSTANCE previous, char* command_line, int show);
LRESULT vekwndpr(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
