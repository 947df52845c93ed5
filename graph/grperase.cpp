// grperase: erases a graph and draws its frame again.
#include "graph/graph.h"
#include "graph/grpcommon.h"

int grperase(int ia, HWND hwnd, int kprlv, FILE* fpout) {
  if (!grpgraphok(ia)) return 0;
  grpstart(1, ia, true, hwnd, kprlv, fpout);
  return 0;
}
