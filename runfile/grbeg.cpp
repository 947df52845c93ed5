// The graph definitions reader: fills the graph table and the colour table
// from the run file (grbegsec); grbegobj.cpp creates the fonts and pens.
#include <array>
#include <cstdio>
#include <cstring>

#include "graph/graphtable.h"
#include "runfile/rdcheck.h"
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

// Reads the definition block of graph i: g3, g4, g5, g6, l1, the labels'
// l2 and l3 lines, then l4 and l5 where the graph has those axes. Pixels
// beyond the window's coordinate range and reals that are not finite are
// refused, so that every value reaches the painters drawable.
int grbegblk(int i, int kprlv, FILE* fprun, FILE* fpout) {
  char line[kLineBuf];
  char word[kLineBuf];  // a whole line fits, so "%89s" cannot run past it
  int nread;
  GraphDef& g = grdef[i];

  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "grbeg:g3 trouble from wtrdfil i= %d\n", i);
    return -1;
  }
  nread = std::sscanf(line, "%d %d %d %d %d %d %d %d ", &g.ixy0.x, &g.ixy0.y, &g.ixy1.x, &g.ixy1.y,
                      &g.ixy0er.x, &g.ixy0er.y, &g.ixy1er.x, &g.ixy1er.y);
  if (nread != 8) {
    tprintf(fpout, "grbeg:g3 trouble i,nread=%d %d\n", i, nread);
    return -1;
  }
  if (!rdcoords(std::array{g.ixy0.x, g.ixy0.y, g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y,
                           g.ixy1er.x, g.ixy1er.y})) {
    tprintf(fpout, "grbeg:g3 trouble i,ixy0..ixy1er=%d %d %d %d %d %d %d %d %d\n", i, g.ixy0.x,
            g.ixy0.y, g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y, g.ixy1er.x, g.ixy1er.y);
    return -1;
  }
  if (kprlv > 5)
    tprintf(fpout, "grbeg:g3 i,ixy0..ixy1er %d %d %d %d %d %d %d %d %d \n", i, g.ixy0.x, g.ixy0.y,
            g.ixy1.x, g.ixy1.y, g.ixy0er.x, g.ixy0er.y, g.ixy1er.x, g.ixy1er.y);

  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "grbeg:g4 trouble from wtrdfil i= %d\n", i);
    return -1;
  }
  nread = std::sscanf(line, "%d %lf %lf", &g.idx, &g.xsc, &g.ysc);
  if (nread != 3) {
    tprintf(fpout, "grbeg:g4 trouble i,nread=%d %d\n", i, nread);
    return -1;
  }
  if (rdnotfinite(std::array{g.xsc, g.ysc}) >= 0) {
    tprintf(fpout, "grbeg:g4 trouble i,xsc,ysc=%d %f %f\n", i, g.xsc, g.ysc);
    return -1;
  }
  if (kprlv > 5) tprintf(fpout, "grbeg:g4 i,idx,xsc,ysc= %d %d %f %f\n", i, g.idx, g.xsc, g.ysc);

  int* ip = g.ipapr;
  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "grbegrdgr:g5 trouble from wtrdfil i= %d\n", i);
    return -1;
  }
  nread = std::sscanf(line, "%d %d %d %d %d %d %d %d %d %d", &ip[0], &ip[1], &ip[2], &ip[3], &ip[4],
                      &ip[5], &ip[6], &ip[7], &ip[8], &ip[9]);
  if (nread != 10) {
    tprintf(fpout, "dt3BEG:g5 trouble i,nread=%d %d\n", i, nread);
    return -1;
  }
  if (kprlv > 5)
    tprintf(fpout, "dt3BEG:g5 i,ipapr=%d   %d %d %d %d %d %d %d %d %d %d\n", i, ip[0], ip[1], ip[2],
            ip[3], ip[4], ip[5], ip[6], ip[7], ip[8], ip[9]);

  double* rp = g.rppar;
  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "dt3BEG:g6 trouble from wtrdfil i= %d\n", i);
    return -1;
  }
  nread = std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &rp[0], &rp[1], &rp[2],
                      &rp[3], &rp[4], &rp[5], &rp[6], &rp[7], &rp[8], &rp[9]);
  if (nread != 10) {
    tprintf(fpout, "dt3BEG:g6 trouble i,nread=%d %d\n", i, nread);
    return -1;
  }
  if (const int n = rdnotfinite(g.rppar); n >= 0) {
    tprintf(fpout, "dt3BEG:g6 trouble i,n,rppar=%d %d %f\n", i, n, rp[n]);
    return -1;
  }
  if (kprlv > 5)
    tprintf(fpout, "dt3BEG:g6 i,rppar=%d  %f %f %f %f %f %f %f %f %f %f\n", i, rp[0], rp[1], rp[2],
            rp[3], rp[4], rp[5], rp[6], rp[7], rp[8], rp[9]);

  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "grbeg:l1 trouble from wtrdfil i= %d\n", i);
    return -1;
  }
  nread = std::sscanf(line, "%d %d %d", &g.nplbl, &g.iynx, &g.iyny);
  if (nread != 3) {
    tprintf(fpout, "grbeg:l1 trouble i,nread=%d %d\n", i, nread);
    return -1;
  }
  if (g.nplbl > kMaxLabels) {
    tprintf(fpout, "grbeg:l1 trouble i,nplbl=%d %d\n", i, g.nplbl);
    return -1;
  }
  if (g.iynx < 0 || g.iynx > kMaxAxisMode) {
    tprintf(fpout, "grbeg:l1 trouble i,iynx=%d %d\n", i, g.iynx);
    return -1;
  }
  if (g.iyny < 0 || g.iyny > kMaxAxisMode) {
    tprintf(fpout, "grbeg:l1 trouble i,iyny=%d %d\n", i, g.iyny);
    return -1;
  }
  if (kprlv > 5)
    tprintf(fpout, "grbeg:l1 i,nplbl,iynx,iyny=%d %d %d %d\n", i, g.nplbl, g.iynx, g.iyny);

  for (int j = 0; j < g.nplbl; ++j) {
    GraphLabel& b = g.lbl[j];
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:l2 trouble from wtrdfil i= %d\n", i);
      return -1;
    }
    nread = std::sscanf(line, "%lf %lf %d %d %d %d", &b.xplbl, &b.yplbl, &b.lbldx, &b.lbldy,
                        &b.lblclr, &b.lblfnt);
    if (nread != 6) {
      tprintf(fpout, "grbeg:l2 trouble i,j,nread=%d %d %d\n", i, j, nread);
      return -1;
    }
    if (b.lblclr < 0 || b.lblclr >= nclr) {
      tprintf(fpout, "grbeg:l2 trouble i,j,lblclr=%d %d %d\n", i, j, b.lblclr);
      return -1;
    }
    if (b.lblfnt < 0 || b.lblfnt >= kNumFonts) {
      tprintf(fpout, "grbeg:l2 trouble i,j,lblfnt=%d %d %d\n", i, j, b.lblfnt);
      return -1;
    }
    if (rdnotfinite(std::array{b.xplbl, b.yplbl}) >= 0 || !rdcoords(std::array{b.lbldx, b.lbldy})) {
      tprintf(fpout, "grbeg:l2 trouble i,j,xplbl..lbldy=%d %d %f %f %d %d\n", i, j, b.xplbl,
              b.yplbl, b.lbldx, b.lbldy);
      return -1;
    }
    if (kprlv > 5)
      tprintf(fpout, "grbeg:l2 i,j,xplbl..lblfnt=%d %d %f %f %d %d %d %d\n", i, j, b.xplbl, b.yplbl,
              b.lbldx, b.lbldy, b.lblclr, b.lblfnt);

    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:l3 trouble from wtrdfil i= %d\n", i);
      return -1;
    }
    nread = std::sscanf(line, "%89s ", word);
    if (nread != 1) {
      tprintf(fpout, "grbeg:l3 trouble i,j,nread=%d %d %d\n", i, j, nread);
      return -1;
    }
    const int len = static_cast<int>(std::strlen(word));
    if (len > kMaxLabelChars) {
      tprintf(fpout, "grbeg:l3 trouble i,j,lablen=%d %d %d\n", i, j, len);
      return -1;
    }
    std::memcpy(b.labl, word, len + 1);
    if (kprlv > 5) tprintf(fpout, "grbeg:l3 i,j,labl=%d %d %s\n", i, j, b.labl);
  }

  if (g.iynx > 0) {
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:l4 trouble from wtrdfil i= %d\n", i);
      return -1;
    }
    nread = std::sscanf(line, "%lf %lf %lf %lf %lf ", &g.xp0, &g.xpmin, &g.xpmax, &g.xptic, &g.xhm);
    if (nread != 5) {
      tprintf(fpout, "grbeg:l4 trouble i,nread=%d %d\n", i, nread);
      return -1;
    }
    if (grbadtic(g.xpmin, g.xpmax, g.xptic, g.xhm)) {
      tprintf(fpout, "grbeg:l4 trouble i,xptic,xhm=%d %f %f\n", i, g.xptic, g.xhm);
      return -1;
    }
    if (rdnotfinite(std::array{g.xp0, g.xpmin, g.xpmax, g.xptic, g.xhm}) >= 0) {
      tprintf(fpout, "grbeg:l4 trouble i,xp0..xhm=%d %f %f %f %f %f\n", i, g.xp0, g.xpmin, g.xpmax,
              g.xptic, g.xhm);
      return -1;
    }
    if (kprlv > 5)
      tprintf(fpout, "grbeg:l4 i,xp0..xhm=%d %f %f %f %f %f\n", i, g.xp0, g.xpmin, g.xpmax, g.xptic,
              g.xhm);
  }

  if (g.iyny > 0) {
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:l5 trouble from wtrdfil i= %d\n", i);
      return -1;
    }
    nread = std::sscanf(line, "%lf %lf %lf %lf %lf ", &g.yp0, &g.ypmin, &g.ypmax, &g.yptic, &g.yhm);
    if (nread != 5) {
      tprintf(fpout, "grbeg:l5 trouble i,nread=%d %d\n", i, nread);
      return -1;
    }
    if (grbadtic(g.ypmin, g.ypmax, g.yptic, g.yhm)) {
      tprintf(fpout, "grbeg:l5 trouble i,yptic,yhm=%d %f %f\n", i, g.yptic, g.yhm);
      return -1;
    }
    if (rdnotfinite(std::array{g.yp0, g.ypmin, g.ypmax, g.yptic, g.yhm}) >= 0) {
      tprintf(fpout, "grbeg:l5 trouble i,yp0..yhm=%d %f %f %f %f %f\n", i, g.yp0, g.ypmin, g.ypmax,
              g.yptic, g.yhm);
      return -1;
    }
    if (kprlv > 5)
      tprintf(fpout, "grbeg:l5 i,yp0..yhm=%d %f %f %f %f %f\n", i, g.yp0, g.ypmin, g.ypmax, g.yptic,
              g.yhm);
  }
  return 0;
}

}  // namespace

int grbegsec(int kprlv, FILE* fprun, FILE* fpout) {
  char line[kLineBuf];
  int nread;

  // kread, then kplot, of graphs 10k to 10k + 9 on line k.
  for (int k = 0; k < 4; ++k) {
    GraphDef* g = &grdef[10 * k];
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:7 trouble from wtrdfil\n");
      return -1;
    }
    nread = std::sscanf(line, "%d %d %d %d %d %d %d %d %d %d", &g[0].kread, &g[1].kread,
                        &g[2].kread, &g[3].kread, &g[4].kread, &g[5].kread, &g[6].kread,
                        &g[7].kread, &g[8].kread, &g[9].kread);
    if (nread != 10) {
      tprintf(fpout, "grbeg:7 trouble nread= %d\n", nread);
      return -1;
    }
    if (kprlv > 5)
      tprintf(fpout, "grbeg:7 kread = %d %d %d %d %d %d %d %d %d %d\n", g[0].kread, g[1].kread,
              g[2].kread, g[3].kread, g[4].kread, g[5].kread, g[6].kread, g[7].kread, g[8].kread,
              g[9].kread);
  }
  for (int k = 0; k < 4; ++k) {
    GraphDef* g = &grdef[10 * k];
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:8 trouble from wtrdfil\n");
      return -1;
    }
    nread = std::sscanf(line, "%d %d %d %d %d %d %d %d %d %d", &g[0].kplot, &g[1].kplot,
                        &g[2].kplot, &g[3].kplot, &g[4].kplot, &g[5].kplot, &g[6].kplot,
                        &g[7].kplot, &g[8].kplot, &g[9].kplot);
    if (nread != 10) {
      tprintf(fpout, "grbeg:8 trouble nread= %d\n", nread);
      return -1;
    }
    if (kprlv > 5)
      tprintf(fpout, "grbeg:8 kplot = %d %d %d %d %d %d %d %d %d %d\n", g[0].kplot, g[1].kplot,
              g[2].kplot, g[3].kplot, g[4].kplot, g[5].kplot, g[6].kplot, g[7].kplot, g[8].kplot,
              g[9].kplot);
  }

  // The colour table.
  if (wtrdfil(fprun, line) < 0) {
    tprintf(fpout, "grbeg:g1 trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d", &nclr);
  if (nread != 1) {
    tprintf(fpout, "grbeg:g1 trouble nread= %d\n", nread);
    return -1;
  }
  if (nclr > kMaxColours) {
    tprintf(fpout, "grbeg:g1 trouble nclr= %d\n", nclr);
    return -1;
  }
  if (kprlv > 5) tprintf(fpout, "grbeg:g1 nclr= %d\n", nclr);

  for (int i = 0; i < nclr; ++i) {
    int red, grn, blu;
    if (wtrdfil(fprun, line) < 0) {
      tprintf(fpout, "grbeg:g2 trouble from wtrdfil\n");
      return -1;
    }
    nread = std::sscanf(line, "%d %d %d", &red, &grn, &blu);
    if (nread != 3) {
      tprintf(fpout, "grbeg:g2 trouble nread= %d\n", nread);
      return -1;
    }
    // Each component contributes its low 8 bits.
    clrstd[i] = RGB(red, grn, blu);
    if (kprlv > 5) tprintf(fpout, "grbeg:g2 i,red,grn,blu= %d %d %d %d\n", i, red, grn, blu);
  }

  // The definition blocks, in increasing graph number.
  for (int i = 0; i < kNumGraphs; ++i) {
    if (grdef[i].kread >= 1 && grbegblk(i, kprlv, fprun, fpout) < 0) return -1;
  }
  return 0;
}
