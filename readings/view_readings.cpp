#include "readings/view_readings.h"

#include "model/wellstates.h"

int bar_position(HWND dialog, int id) {
  return GetScrollPos(GetDlgItem(dialog, id), SB_CTL);
}

Json row_json(int itype, int pos, double xwid) {
  return Json{{"itype", itype},
              {"wells", itype >= 0 ? Json(twlnwells(itype)) : Json(nullptr)},
              {"pos", pos},
              {"xwid", xwid}};
}
