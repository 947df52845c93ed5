// The scene painters and the three views with their drivers.
#pragma once

#include "shell/platform/winapi.h"

// Scene painters.
void twlpvvvsx(int ionof, int ia, int iclr);
void twlpevsx(int ionof, int ia, int iclr);
void twlpenvsx();
void twlclrpl();
void twlreset();

// Settings of the Show psi and energy view, read by the envelope painter.
extern int ienv;       // 0: none, 1 to 8 half-waves
extern double envamp;  // amplitude

// Try energy.
INT_PTR twldtrye(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void twlrtrye();
// Show psi and energy.
INT_PTR ShoweyDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void twlrshowey(int ionof, int itypeold);
// Show energy bands.
INT_PTR ShowneDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void twlrshowne();
