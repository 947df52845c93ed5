// The graph table, the colour table, the pens and the fonts: filled once by
// the graph definitions reader and read by the graph library.
#pragma once

#include "shell/platform/winapi.h"

constexpr int kNumGraphs = 40;
constexpr int kMaxColours = 24;
constexpr int kMaxLabels = 30;
constexpr int kMaxLabelChars = 59;
constexpr int kNumFonts = 3;

struct IPoint {
  int x;
  int y;
};

struct GraphLabel {
  double xplbl;
  double yplbl;
  int lbldx;
  int lbldy;
  int lblclr;
  int lblfnt;
  char labl[kMaxLabelChars + 1];
};

struct GraphDef {
  int kread;
  int kplot;
  IPoint ixy0;
  IPoint ixy1;
  IPoint ixy0er;
  IPoint ixy1er;
  int idx;
  double xsc;
  double ysc;
  int ipapr[10];
  double rppar[10];
  int nplbl;
  int iynx;
  int iyny;
  GraphLabel lbl[kMaxLabels];
  double xp0, xpmin, xpmax, xptic, xhm;
  double yp0, ypmin, ypmax, yptic, yhm;
};

extern GraphDef grdef[kNumGraphs];
extern COLORREF clrstd[kMaxColours];
extern int nclr;
extern HPEN hpen[kMaxColours];
extern HFONT hfontga[kNumFonts];
