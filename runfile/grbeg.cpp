// The graph definitions reader: fills the graph table and the colour table
// from the run file (grbegsec); grbegobj.cpp creates the fonts and pens.
#include <array>
#include <cstdio>
#include <cstring>

#include "graph/graphtable.h"
#include "runfile/rdcheck.h"
#include "runfile/rdline.h"
#include "runfile/runfile.h"
#include "shell/tprintf.h"

namespace {

constexpr int kMaxAxisMode = 2;  // iynx, iyny: 0 none, 1 through the origin, 2 at the minimum

// The most ticks an axis may have: an axis spans at most about a thousand
// pixels, and a tick distance far below a pixel would hold the program for
// minutes drawing ticks at every redraw.
constexpr double kMaxTicks = 10000;

// An axis drawn with ticks needs a tick distance that moves forward, at most
// kMaxTicks of them, and a long-tick distance it can divide by; a NaN
// distance is refused as well.
bool grbadtic(double pmin, double pmax, double ptic, double hm) {
  return pmin < pmax && (!(ptic > 0.0) || (pmax - pmin) / ptic > kMaxTicks || hm == 0.0);
}

// Line l4 or l5 of a graph with that axis, "x" or "y": its origin, range,
// tick distance and long-tick distance.
int grbegaxis(RdLine& rd, int i, int kprlv, const char* l, const char* xy, double* p0, double* pmin,
              double* pmax, double* ptic, double* hm) {
  int nread;
  if (!rd.next("grbeg:%s trouble from wtrdfil i= %d\n", l, i)) return -1;
  if ((nread = rd.scan("%lf %lf %lf %lf %lf ", p0, pmin, pmax, ptic, hm)) != 5)
    return rd.trouble("grbeg:%s trouble i,nread=%d %d\n", l, i, nread);
  if (grbadtic(*pmin, *pmax, *ptic, *hm))
    return rd.trouble("grbeg:%s trouble i,%sptic,%shm=%d %f %f\n", l, xy, xy, i, *ptic, *hm);
  if (rdnotfinite(std::array{*p0, *pmin, *pmax, *ptic, *hm}) >= 0)
    return rd.trouble("grbeg:%s trouble i,%sp0..%shm=%d %f %f %f %f %f\n", l, xy, xy, i, *p0, *pmin,
                      *pmax, *ptic, *hm);
  if (kprlv > 5)
    tprintf(rd.log(), "grbeg:%s i,%sp0..%shm=%d %f %f %f %f %f\n", l, xy, xy, i, *p0, *pmin, *pmax,
            *ptic, *hm);
  return 0;
}

// Label j of graph g (number i): its l2 line, where and how it is written,
// and its l3 line, the text.
int grbeglbl(RdLine& rd, int i, int j, int kprlv, GraphLabel& b) {
  int nread;
  if (!rd.next("grbeg:l2 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%lf %lf %d %d %d %d", &b.xplbl, &b.yplbl, &b.lbldx, &b.lbldy, &b.lblclr,
                       &b.lblfnt)) != 6)
    return rd.trouble("grbeg:l2 trouble i,j,nread=%d %d %d\n", i, j, nread);
  if (b.lblclr < 0 || b.lblclr >= nclr)
    return rd.trouble("grbeg:l2 trouble i,j,lblclr=%d %d %d\n", i, j, b.lblclr);
  if (b.lblfnt < 0 || b.lblfnt >= kNumFonts)
    return rd.trouble("grbeg:l2 trouble i,j,lblfnt=%d %d %d\n", i, j, b.lblfnt);
  if (rdnotfinite(std::array{b.xplbl, b.yplbl}) >= 0 || !rdcoords(std::array{b.lbldx, b.lbldy}))
    return rd.trouble("grbeg:l2 trouble i,j,xplbl..lbldy=%d %d %f %f %d %d\n", i, j, b.xplbl,
                      b.yplbl, b.lbldx, b.lbldy);
  if (kprlv > 5)
    tprintf(rd.log(), "grbeg:l2 i,j,xplbl..lblfnt=%d %d %f %f %d %d %d %d\n", i, j, b.xplbl,
            b.yplbl, b.lbldx, b.lbldy, b.lblclr, b.lblfnt);

  char word[kLineBuf];  // a whole line fits, so "%89s" cannot run past it
  if (!rd.next("grbeg:l3 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%89s ", word)) != 1)
    return rd.trouble("grbeg:l3 trouble i,j,nread=%d %d %d\n", i, j, nread);
  const int len = static_cast<int>(std::strlen(word));
  if (len > kMaxLabelChars) return rd.trouble("grbeg:l3 trouble i,j,lablen=%d %d %d\n", i, j, len);
  std::memcpy(b.labl, word, len + 1);
  if (kprlv > 5) tprintf(rd.log(), "grbeg:l3 i,j,labl=%d %d %s\n", i, j, b.labl);
  return 0;
}

// Reads the definition block of graph i: g3, g4, g5, g6, l1, the labels'
// l2 and l3 lines, then l4 and l5 where the graph has those axes. Pixels
// beyond the window's coordinate range and reals that are not finite are
// refused, so that every value reaches the painters drawable.
int grbegblk(RdLine& rd, int i, int kprlv) {
  FILE* fpout = rd.log();
  int nread;
  GraphDef& g = grdef[i];

  if (!rd.next("grbeg:g3 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%d %d %d %d %d %d %d %d ", &g.ixy0.x, &g.ixy0.y, &g.ixy1.x, &g.ixy1.y,
                       &g.ixy0er.x, &g.ixy0er.y, &g.ixy1er.x, &g.ixy1er.y)) != 8)
    return rd.trouble("grbeg:g3 trouble i,nread=%d %d\n", i, nread);
  if (!rdcoords(std::array{g.ixy0.x, g.ixy0.y, g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y,
                           g.ixy1er.x, g.ixy1er.y}))
    return rd.trouble("grbeg:g3 trouble i,ixy0..ixy1er=%d %d %d %d %d %d %d %d %d\n", i, g.ixy0.x,
                      g.ixy0.y, g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y, g.ixy1er.x, g.ixy1er.y);
  if (kprlv > 5)
    tprintf(fpout, "grbeg:g3 i,ixy0..ixy1er %d %d %d %d %d %d %d %d %d \n", i, g.ixy0.x, g.ixy0.y,
            g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y, g.ixy1er.x, g.ixy1er.y);

  if (!rd.next("grbeg:g4 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%d %lf %lf", &g.idx, &g.xsc, &g.ysc)) != 3)
    return rd.trouble("grbeg:g4 trouble i,nread=%d %d\n", i, nread);
  if (rdnotfinite(std::array{g.xsc, g.ysc}) >= 0)
    return rd.trouble("grbeg:g4 trouble i,xsc,ysc=%d %f %f\n", i, g.xsc, g.ysc);
  if (kprlv > 5) tprintf(fpout, "grbeg:g4 i,idx,xsc,ysc= %d %d %f %f\n", i, g.idx, g.xsc, g.ysc);

  int* ip = g.ipapr;
  if (!rd.next("grbegrdgr:g5 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%d %d %d %d %d %d %d %d %d %d", &ip[0], &ip[1], &ip[2], &ip[3], &ip[4],
                       &ip[5], &ip[6], &ip[7], &ip[8], &ip[9])) != 10)
    return rd.trouble("dt3BEG:g5 trouble i,nread=%d %d\n", i, nread);
  if (kprlv > 5)
    tprintf(fpout, "dt3BEG:g5 i,ipapr=%d   %d %d %d %d %d %d %d %d %d %d\n", i, ip[0], ip[1], ip[2],
            ip[3], ip[4], ip[5], ip[6], ip[7], ip[8], ip[9]);

  double* rp = g.rppar;
  if (!rd.next("dt3BEG:g6 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &rp[0], &rp[1], &rp[2], &rp[3],
                       &rp[4], &rp[5], &rp[6], &rp[7], &rp[8], &rp[9])) != 10)
    return rd.trouble("dt3BEG:g6 trouble i,nread=%d %d\n", i, nread);
  if (const int n = rdnotfinite(g.rppar); n >= 0)
    return rd.trouble("dt3BEG:g6 trouble i,n,rppar=%d %d %f\n", i, n, rp[n]);
  if (kprlv > 5)
    tprintf(fpout, "dt3BEG:g6 i,rppar=%d  %f %f %f %f %f %f %f %f %f %f\n", i, rp[0], rp[1], rp[2],
            rp[3], rp[4], rp[5], rp[6], rp[7], rp[8], rp[9]);

  if (!rd.next("grbeg:l1 trouble from wtrdfil i= %d\n", i)) return -1;
  if ((nread = rd.scan("%d %d %d", &g.nplbl, &g.iynx, &g.iyny)) != 3)
    return rd.trouble("grbeg:l1 trouble i,nread=%d %d\n", i, nread);
  if (g.nplbl > kMaxLabels) return rd.trouble("grbeg:l1 trouble i,nplbl=%d %d\n", i, g.nplbl);
  if (g.iynx < 0 || g.iynx > kMaxAxisMode)
    return rd.trouble("grbeg:l1 trouble i,iynx=%d %d\n", i, g.iynx);
  if (g.iyny < 0 || g.iyny > kMaxAxisMode)
    return rd.trouble("grbeg:l1 trouble i,iyny=%d %d\n", i, g.iyny);
  if (kprlv > 5)
    tprintf(fpout, "grbeg:l1 i,nplbl,iynx,iyny=%d %d %d %d\n", i, g.nplbl, g.iynx, g.iyny);

  for (int j = 0; j < g.nplbl; ++j)
    if (grbeglbl(rd, i, j, kprlv, g.lbl[j]) < 0) return -1;
  if (g.iynx > 0 &&
      grbegaxis(rd, i, kprlv, "l4", "x", &g.xp0, &g.xpmin, &g.xpmax, &g.xptic, &g.xhm) < 0)
    return -1;
  if (g.iyny > 0 &&
      grbegaxis(rd, i, kprlv, "l5", "y", &g.yp0, &g.ypmin, &g.ypmax, &g.yptic, &g.yhm) < 0)
    return -1;
  return 0;
}

// Lines l: a flag of every graph (kread on "7", kplot on "8"), graphs 10k to
// 10k + 9 on line k.
int grbegflags(RdLine& rd, int kprlv, const char* l, const char* name, int GraphDef::*flag) {
  for (int k = 0; k < 4; ++k) {
    GraphDef* g = &grdef[10 * k];
    int* f[10];
    for (int n = 0; n < 10; ++n) f[n] = &(g[n].*flag);
    int nread;
    if (!rd.next("grbeg:%s trouble from wtrdfil\n", l)) return -1;
    if ((nread = rd.scan("%d %d %d %d %d %d %d %d %d %d", f[0], f[1], f[2], f[3], f[4], f[5], f[6],
                         f[7], f[8], f[9])) != 10)
      return rd.trouble("grbeg:%s trouble nread= %d\n", l, nread);
    if (kprlv > 5)
      tprintf(rd.log(), "grbeg:%s %s = %d %d %d %d %d %d %d %d %d %d\n", l, name, *f[0], *f[1],
              *f[2], *f[3], *f[4], *f[5], *f[6], *f[7], *f[8], *f[9]);
  }
  return 0;
}

}  // namespace

int grbegsec(int kprlv, FILE* fprun, FILE* fpout) {
  RdLine rd(fprun, fpout);
  int nread;

  if (grbegflags(rd, kprlv, "7", "kread", &GraphDef::kread) < 0) return -1;
  if (grbegflags(rd, kprlv, "8", "kplot", &GraphDef::kplot) < 0) return -1;

  // The colour table.
  if (!rd.next("grbeg:g1 trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d", &nclr)) != 1) return rd.trouble("grbeg:g1 trouble nread= %d\n", nread);
  if (nclr > kMaxColours) return rd.trouble("grbeg:g1 trouble nclr= %d\n", nclr);
  if (kprlv > 5) tprintf(fpout, "grbeg:g1 nclr= %d\n", nclr);

  for (int i = 0; i < nclr; ++i) {
    int red, grn, blu;
    if (!rd.next("grbeg:g2 trouble from wtrdfil\n")) return -1;
    if ((nread = rd.scan("%d %d %d", &red, &grn, &blu)) != 3)
      return rd.trouble("grbeg:g2 trouble nread= %d\n", nread);
    // Each component contributes its low 8 bits.
    clrstd[i] = RGB(red, grn, blu);
    if (kprlv > 5) tprintf(fpout, "grbeg:g2 i,red,grn,blu= %d %d %d %d\n", i, red, grn, blu);
  }

  // The definition blocks, in increasing graph number.
  for (int i = 0; i < kNumGraphs; ++i) {
    if (grdef[i].kread >= 1 && grbegblk(rd, i, kprlv) < 0) return -1;
  }
  return 0;
}
