// What the graph routines share: the truncation of the data-to-pixel mapping,
// the erase step, the common start of the curve and text routines, and the
// checks that keep graph, colour and font numbers inside their tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "graph/graphtable.h"

// v truncated toward zero. Values far beyond any surface are held at
// +-2^28, so that a pixel sum never overflows; NaN gives 0.
int grptrunc(double v);

// The pixels the graph library computes stay within +-kMaxPixel, far beyond
// any surface, so that the difference of two of them, or one moved by a few
// pixels, always fits an int whatever the graph table holds.
constexpr std::int64_t kMaxPixel = std::int64_t{1} << 29;
// A pixel summed in a wider type from ints of the graph table, held there.
int grppix(std::int64_t v);

// The standard mapping of a data value of graph g to a pixel:
// ox + T((x - xp0)*xsc + 0.49) and oy - T((y - yp0)*ysc + 0.49), held as
// grppix holds it.
int grpmapx(const GraphDef& g, double x);
int grpmapy(const GraphDef& g, double y);

// Fills the erase rectangle of g, from ixy0er to ixy1er, under the erase
// raster operation of the run file; corners beyond kMaxPixel are moved onto
// it, which leaves the rectangle's part on any surface as it is.
void grpfill(HDC dc, const GraphDef& g);

// The common start of a routine that draws into graph ia: the erase step for
// ionof 0 and 1, then for ionof 1 the frame when the routine draws one.
// True when the routine goes on to draw (ionof other than 0).
bool grpstart(int ionof, int ia, bool frame, HWND hwnd, int kprlv, FILE* fpout);

// The pen colour of a curve routine: true when iclr is in the colour table;
// otherwise writes "<routine>: trouble iclr= %d ia= %d" at any level.
bool grpcurveclr(const char* routine, int iclr, int ia, FILE* fpout);

// Takes the window's surface, draws the polyline in pen iclr, releases it.
void grppolyline(HWND hwnd, int iclr, const std::vector<POINT>& pts);

bool grpgraphok(int ia);  // 0 .. kNumGraphs-1
bool grpclrok(int c);     // 0 .. nclr-1, within the colour table
bool grpfntok(int f);     // 0 .. kNumFonts-1
