// grpmsg: one line of text at a graph's origin pixel, drawn as given (a "%"
// stays a "%"), at most kMaxMsgChars characters of it.
#include <cstring>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "shell/tprintf.h"

namespace {
constexpr size_t kMaxMsgChars = 79;
}

int grpmsg(int ionof, int ia, int iclr, int ifont, const char* message, HWND hwnd, int kprlv,
           FILE* fpout) {
  if (!grpgraphok(ia)) return 0;
  if (kprlv > 0) {
    tprintf(fpout, " grpmsg ia,ionof,iclr,ifont,hwnd= %d %d %d %d %d\n", ia, ionof, iclr, ifont,
            hwnd);
    tprintf(fpout, " grpmsg message= %s\n", message);
  }
  if (!grpstart(ionof, ia, false, hwnd, kprlv, fpout)) return 0;
  if (!grpclrok(iclr) || !grpfntok(ifont)) {
    tprintf(fpout, "grpmsg: trouble iclr,ifont= %d %d ia= %d\n", iclr, ifont, ia);
    return 0;
  }

  const GraphDef& g = grdef[ia];
  HDC dc = GetDC(hwnd);
  SelectObject(dc, hfontga[ifont]);
  SetTextColor(dc, clrstd[iclr]);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, grppix(g.ixy0.x), grppix(g.ixy0.y), message,
           static_cast<int>(strnlen(message, kMaxMsgChars)));
  ReleaseDC(hwnd, dc);
  if (kprlv > 0) tprintf(fpout, "grpmsg at end\n");
  return 0;
}
