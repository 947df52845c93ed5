/*
 * Helpers for the views' readings: a bar's position, and the row's members, with wells null while
 * itype is negative.
 */
#include "readings/view_readings.h"

#include "model/wellstates.h"

int bar_position(HWND dialog, int id) {
  return GetScrollPos(GetDlgItem(dialog, id), SB_CTL);
}

Json row_json(int itype, int pos, double xwid) {
  Json j;
  j["itype"] = itype;
  j["wells"] = itype >= 0 ? Json(twlnwells(itype)) : Json(nullptr);
  j["pos"] = pos;
  j["xwid"] = xwid;
  return j;
}
