/*
 * Defines the shared graph tables, zeroed at start; while nclr is 0, grpclrok refuses every
 * colour.
 */
#include "graph/graphtable.h"

GraphDef grdef[kNumGraphs]{};
COLORREF clrstd[kMaxColours]{};
int nclr = 0;
HPEN hpen[kMaxColours]{};
HFONT hfontga[kNumFonts]{};
