// The readings of the three views. Each keeps what it has read of its view
// after the messages the view's dialog procedure has handled, and writes it
// as the members of the readings' "view" object.
#pragma once

#include "readings/levels.h"
#include "shell/platform/winapi.h"

struct ViewReadings {
  const char* dialog;  // the template of the view's dialog, which tells the view
  const char* kind;    // the readings' name of the view
  // After each message the dialog's procedure has handled (WM_INITDIALOG
  // starts the view's readings afresh).
  void (*after)(HWND dialog, const CWPRETSTRUCT& handled);
  // The view's members: at least "itype" (-1 when no number of wells is
  // chosen), "wells", "pos" and "xwid" (the width bar's position and width).
  Json (*readings)();
  // A readings command: nonzero when the view takes it; null when it takes none.
  int (*command)(const char* command);
};

extern const ViewReadings kTryEnergyReadings;
extern const ViewReadings kShowPsiReadings;
extern const ViewReadings kShowBandsReadings;

// The position of the dialog's scroll bar `id`.
int bar_position(HWND dialog, int id);
// The members "itype", "wells", "pos" and "xwid".
Json row_json(int itype, int pos, double xwid);
