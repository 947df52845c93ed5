// grplaxes: the frame of a graph (x axis, y axis, labels), drawn over what is
// there. ionof 0 draws it all in colour 2, ionof 1 the axes in colour 1 and
// each label in its own colour, any other ionof everything in colour 1.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "shell/tprintf.h"

namespace {

// A tick is long when its value lies within 0.01 of a multiple of the
// long-tick distance, on either side; with a distance of 0 no tick is.
bool long_tick(double f, double hm) {
  return hm != 0 && (f < 0.01 || f > 0.99);
}

void draw_line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Every tick loop also stops once adding the tick distance no longer makes
// the value grow, so a distance of 0 or less draws the first tick only.
void x_axis(HDC dc, const GraphDef& g) {
  int x1 = grpmapx(g, g.xpmin) - 5;
  int x2 = grpmapx(g, g.xpmax) + 5;
  int ya = g.iynx == 1 ? grppix(g.ixy0.y) : grpmapy(g, g.ypmin);
  draw_line(dc, x1, ya, x2, ya);
  if (!(g.xpmin < g.xpmax)) return;
  for (double x = g.xpmin; x <= g.xpmax + 0.1 * g.xptic;) {
    int px = grpmapx(g, x);
    double q = g.xhm != 0 ? x / g.xhm : 0;
    int len = long_tick(q - std::floor(q), g.xhm) ? 10 : 5;
    draw_line(dc, px, ya, px, ya + len);
    double next = x + g.xptic;
    if (!(next > x)) break;
    x = next;
  }
}

void y_axis(HDC dc, const GraphDef& g) {
  int y1 = grpmapy(g, g.ypmin) + 5;
  int y2 = grpmapy(g, g.ypmax) - 5;
  int xa = g.iyny == 1 ? grppix(g.ixy0.x) : grpmapx(g, g.xpmin);
  draw_line(dc, xa, y1, xa, y2);
  if (!(g.ypmin < g.ypmax)) return;
  for (double y = g.ypmin; y <= g.ypmax;) {
    int py = grpmapy(g, y);
    double q = g.yhm != 0 ? y / g.yhm : 0;
    int len = long_tick(std::fabs(q - std::trunc(q)), g.yhm) ? 10 : 5;
    draw_line(dc, xa - len, py, xa, py);
    double next = y + g.yptic;
    if (!(next > y)) break;
    y = next;
  }
}

}  // namespace

int grplaxes(int ionof, int ipl, HWND hwnd, int kprlv, FILE* fpout) {
  if (!grpgraphok(ipl)) return 0;
  const GraphDef& g = grdef[ipl];
  if (kprlv > 1) tprintf(fpout, "grplaxes:1 ionof,ipl,hwnd= %d %d %d \n", ionof, ipl, hwnd);

  HDC dc = GetDC(hwnd);
  int c = ionof == 0 ? 2 : 1;
  bool pen = grpclrok(c);
  if (pen) SelectObject(dc, hpen[c]);
  bool xdraw = g.iynx == 1 || g.iynx == 2;
  bool ydraw = g.iyny == 1 || g.iyny == 2;
  if (g.iynx > 2) tprintf(fpout, "grplaxes: trouble iynx= %d ipl= %d\n", g.iynx, ipl);
  if (g.iyny > 2) tprintf(fpout, "grplaxes: trouble iyny= %d ipl= %d\n", g.iyny, ipl);
  if ((xdraw || ydraw) && !pen) {
    tprintf(fpout, "grplaxes: trouble axis clr= %d ipl= %d\n", c, ipl);
    xdraw = ydraw = false;
  }
  if (xdraw) x_axis(dc, g);
  if (ydraw) y_axis(dc, g);

  int nlbl = g.nplbl < kMaxLabels ? g.nplbl : kMaxLabels;
  for (int j = 0; j < nlbl; j++) {
    const GraphLabel& l = g.lbl[j];
    int lc = ionof == 0 ? 2 : ionof == 1 ? l.lblclr : c;
    if (!grpclrok(lc)) {
      tprintf(fpout, "grplaxes: trouble lblclr= %d ipl,j= %d %d\n", lc, ipl, j);
      continue;
    }
    if (!grpfntok(l.lblfnt)) {
      tprintf(fpout, "grplaxes: trouble lblfnt= %d ipl,j= %d %d\n", l.lblfnt, ipl, j);
      continue;
    }
    int px = grppix(std::int64_t{g.ixy0.x} + l.lbldx + grptrunc(l.xplbl * g.xsc + 0.49));
    int py = grppix(std::int64_t{g.ixy0.y} - l.lbldy - grptrunc(l.yplbl * g.ysc + 0.49));
    SelectObject(dc, hfontga[l.lblfnt]);
    SetTextColor(dc, clrstd[lc]);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, px, py, l.labl, static_cast<int>(strnlen(l.labl, sizeof l.labl)));
  }
  ReleaseDC(hwnd, dc);
  return 0;
}
