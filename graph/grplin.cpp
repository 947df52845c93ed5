// grplin: a polyline through every given point. Its mapping truncates the
// scaled offsets without the 0.49 of the standard mapping.
#include <cstdint>
#include <vector>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "shell/tprintf.h"

int grplin(int ionof, int ia, int iclr, int npnt, const double* xx, const double* yy, HWND hwnd,
           int kprlv, FILE* fpout) {
  if (!grpgraphok(ia)) return 0;
  if (kprlv > 1)
    tprintf(fpout, " grplin ia,ionof,iclr,npnt,hwnd= %d %d %d %d %d\n", ia, ionof, iclr, npnt,
            hwnd);
  // With ionof 0 the call ends here, the graph erased and no line drawn.
  if (!grpstart(ionof, ia, true, hwnd, kprlv, fpout)) return 0;
  if (kprlv > 2) tprintf(fpout, "grplin back from grplaxes\n");

  // npnt is tested before the vector is sized, since a negative count would turn into a huge size.
  if (npnt > 0 && grpcurveclr("grplin", iclr, ia, fpout)) {
    const GraphDef& g = grdef[ia];
    std::vector<POINT> pts(npnt);
    for (int i = 0; i < npnt; i++) {
      // A scaled offset of 26.7 gives 26 here, where grpmapx would give 27. The y offset is
      // subtracted because pixel rows count downward, so larger values lie higher.
      pts[i].x = grppix(std::int64_t{g.ixy0.x} + grptrunc((xx[i] - g.xp0) * g.xsc));
      pts[i].y = grppix(std::int64_t{g.ixy0.y} - grptrunc((yy[i] - g.yp0) * g.ysc));
      if (kprlv > 2)
        tprintf(fpout, " grplin data i,xp0,xx,yy,c.x,c.y= %d %f %f %f %d %d\n", i, g.xp0, xx[i],
                yy[i], pts[i].x, pts[i].y);
    }
    grppolyline(hwnd, iclr, pts);
  }
  if (kprlv > 2) tprintf(fpout, "grplin at end\n");
  return 0;
}
