/*
 * Turns data values into bounded pixels and runs the steps that the curve and text routines share.
 * A curve routine checks its graph number with grpgraphok, lets grpstart erase and frame, checks
 * its colour with grpcurveclr, and passes its points to grppolyline. grpstart and grppolyline
 * index their tables without checking, so the checks must come first.
 */
#include "graph/grpcommon.h"

#include <algorithm>
#include <cmath>

#include "graph/graph.h"
#include "model/wellmodel.h"
#include "shell/tprintf.h"

int grptrunc(double v) {
  constexpr double kLimit = 1 << 28;
  // clamp would pass a NaN through, and converting NaN to int is undefined, so it is caught first.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

int grppix(std::int64_t v) {
  return static_cast<int>(std::clamp(v, -kMaxPixel, kMaxPixel));
}

int grpmapx(const GraphDef& g, double x) {
  // With ixy0.x 50, xp0 0 and xsc 100, x = 0.256 gives 50 + T(25.6 + 0.49) = 76.
  return grppix(std::int64_t{g.ixy0.x} + grptrunc((x - g.xp0) * g.xsc + 0.49));
}

int grpmapy(const GraphDef& g, double y) {
  return grppix(std::int64_t{g.ixy0.y} - grptrunc((y - g.yp0) * g.ysc + 0.49));
}

void grpfill(HDC dc, const GraphDef& g) {
  const int x0 = grppix(g.ixy0er.x);
  const int y0 = grppix(g.ixy0er.y);
  PatBlt(dc, x0, y0, grppix(g.ixy1er.x) - x0, grppix(g.ixy1er.y) - y0, static_cast<DWORD>(wm.irop));
}

bool grpstart(int ionof, int ia, bool frame, HWND hwnd, int kprlv, FILE* fpout) {
  if (ionof == 0 || ionof == 1) {
    HDC dc = GetDC(hwnd);
    grpfill(dc, grdef[ia]);
    ReleaseDC(hwnd, dc);
  }
  if (ionof == 0) return false;
  if (ionof == 1 && frame) grplaxes(1, ia, hwnd, kprlv, fpout);
  return true;
}

bool grpgraphok(int ia) {
  return ia >= 0 && ia < kNumGraphs;
}

bool grpclrok(int c) {
  return c >= 0 && c < nclr && c < kMaxColours;
}

bool grpfntok(int f) {
  return f >= 0 && f < kNumFonts;
}

bool grpcurveclr(const char* routine, int iclr, int ia, FILE* fpout) {
  if (grpclrok(iclr)) return true;
  tprintf(fpout, "%s: trouble iclr= %d ia= %d\n", routine, iclr, ia);
  return false;
}

void grppolyline(HWND hwnd, int iclr, const std::vector<POINT>& pts) {
  HDC dc = GetDC(hwnd);
  SelectObject(dc, hpen[iclr]);
  Polyline(dc, pts.data(), static_cast<int>(pts.size()));
  ReleaseDC(hwnd, dc);
}
