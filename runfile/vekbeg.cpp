// The run-file reader: fills the run-file fields of the model state from
// "twl.run" in the working directory; the graph definitions section in the
// middle of the file is read by grbegsec; vekbeg (vekbeg_objects.cpp) also
// makes the fonts and pens from it, vekbegvals does not.
#include <cmath>
#include <cstdio>

#include "model/twllayrow.h"
#include "model/wellmodel.h"
#include "runfile/rdcheck.h"
#include "runfile/runfile.h"
#include "runfile/vekload.h"
#include "shell/tracelog.h"
#include "views/twlscroll.h"

namespace {

// The run-file stream. It stays open when a load fails; a later load closes
// it before opening the file again, so repeated loads never pile up streams.
FILE* fprun = nullptr;

// The points a view may sample for one wave function: more would hold the
// program for a long time at every scroll notification, and with fewer than
// two nothing is drawn and a trouble line is written at every redraw.
constexpr double kMaxPlotPoints = 100000;
constexpr double kMinPlotPoints = 2;

// The points the sampler takes over the widest row a view shows, eight wells
// at the width bar's largest width: every other row takes as many or fewer.
double vekmaxpts() {
  return twlgridpts(twlrowlen(twlfullnseg(kMaxTypes - 1), twlxwid(kBarMax)));
}

// The points over the shortest row, one well at the smallest width: every
// other row takes as many or more. 0 for a plot step that is not positive.
double vekminpts() {
  return twlgridpts(twlrowlen(twlfullnseg(0), twlxwid(0)));
}

// The first state whose bracket at width i is not finite, or -1.
int vekbadbrk(const double (&e)[kMaxStates][kMaxWidths], int i) {
  for (int s = 0; s < kMaxStates; ++s)
    if (!std::isfinite(e[s][i])) return s;
  return -1;
}

// A positive, finite model constant.
bool vekpositive(double v) {
  return v > 0.0 && std::isfinite(v);
}

// Converts one bracket line: the eight states of one band at width i.
int vekrdbrk(const char* line, double (&e)[kMaxStates][kMaxWidths], int i) {
  return std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf ", &e[0][i], &e[1][i], &e[2][i],
                     &e[3][i], &e[4][i], &e[5][i], &e[6][i], &e[7][i]);
}

}  // namespace

int vekload(int (*makeobjects)(int kprlv, FILE* fpout)) {
  // Both buffers hold a whole line, so "%s" cannot run past the title buffer.
  char line[kLineBuf];
  char title[kLineBuf];
  int nread;

  tprintf(fpout, "vekbeg start: \n");
  if (fprun != nullptr) std::fclose(fprun);
  fprun = std::fopen(kRunFile, "r");
  if (fprun == nullptr) {
    tprintf(fpout, "vekbeg couldn't open twl.run= \n");
    return -1;
  }

  // Line 1: the first title word.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg(1): trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%s", title);
  if (nread != 1) {
    tprintf(fpout, "vekbeg(1): trouble nread= %d\n", nread);
    return -1;
  }
  tprintf(fpout, "vekbeg(1): title1= %s \n", title);

  // Line 2: the second title word.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg(2): trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%s", title);
  if (nread != 1) {
    tprintf(fpout, "vekbeg(2): trouble nread= %d\n", nread);
    return -1;
  }
  tprintf(fpout, "vekbeg(2): title2= %s \n", title);

  // Line 3: trace level, second level, erase raster operation.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg(3): trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d %d %d", &wm.kprlv, &wm.kprlv2, &wm.irop);
  if (nread != 3) {
    tprintf(fpout, "vekbeg(3): trouble nread= %d\n", nread);
    return -1;
  }
  if (wm.kprlv > 0) tprintf(fpout, "vekbeg(3) kprlv=%d %d\n", wm.kprlv, wm.kprlv2);

  // Line 4: number of well-count types and the model constants.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg(4): trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d %lf %lf ", &wm.ntype, &wm.efac, &wm.dxplt);
  if (nread != 3) {
    tprintf(fpout, "vekbeg(4): trouble nread= %d\n", nread);
    return -1;
  }
  if (wm.ntype > kMaxTypes) {
    tprintf(fpout, "vekbeg(4): trouble ntype= %d\n", wm.ntype);
    return -1;
  }
  if (!vekpositive(wm.efac)) {
    tprintf(fpout, "vekbeg(4): trouble efac= %g\n", wm.efac);
    return -1;
  }
  if (const double npts = vekmaxpts(); npts > kMaxPlotPoints) {
    tprintf(fpout, "vekbeg(4): trouble dxplt,nxplt= %g %.0f\n", wm.dxplt, npts);
    return -1;
  }
  if (const double npts = vekminpts(); npts < kMinPlotPoints) {
    tprintf(fpout, "vekbeg(4): trouble dxplt,nxplt= %g %.0f\n", wm.dxplt, npts);
    return -1;
  }
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg(4) ntype,efac,dxplt=%d %f %f\n", wm.ntype, wm.efac, wm.dxplt);

  // Line 5: the tabulated barrier widths and the bisection tolerance.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg 7: trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d %lf %lf %lf", &wm.nint, &wm.xwid0, &wm.xwidint, &wm.tol);
  if (nread != 4) {
    tprintf(fpout, "vekbeg 7: trouble nread= %d\n", nread);
    return -1;
  }
  if (wm.nint > kMaxWidths) {
    tprintf(fpout, "vekbeg 7: trouble nint= %d\n", wm.nint);
    return -1;
  }
  if (!std::isfinite(wm.xwid0) || !std::isfinite(wm.xwidint) || !vekpositive(wm.tol)) {
    tprintf(fpout, "vekbeg 7: trouble xwid0,xwidint,tol= %g %g %g\n", wm.xwid0, wm.xwidint, wm.tol);
    return -1;
  }
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 7 nint,xwid0,xwidint,tol=%d %f %f %f\n", wm.nint, wm.xwid0, wm.xwidint,
            wm.tol);

  // The bracket section: width outermost, then type, then band; a lower
  // line, then an upper line.
  for (int i = 0; i < wm.nint; ++i) {
    for (int j = 0; j < wm.ntype; ++j) {
      for (int k = 0; k < kMaxBands; ++k) {
        auto& lo = wm.elb[j][k];
        if (wtrdfil(fprun, line) != 0) {
          tprintf(fpout, "vekbeg 8: trouble from wtrdfil\n");
          return -1;
        }
        nread = vekrdbrk(line, lo, i);
        if (nread != kMaxStates) {
          tprintf(fpout, "vekbeg 8: trouble int,type,band,nread= %d %d %d %d\n", i, j, k, nread);
          return -1;
        }
        if (const int s = vekbadbrk(lo, i); s >= 0) {
          tprintf(fpout, "vekbeg 8: trouble int,type,band,ist,elb= %d %d %d %d %g\n", i, j, k, s,
                  lo[s][i]);
          return -1;
        }
        if (wm.kprlv > 0)
          tprintf(fpout,
                  "vekbeg 8: int,type,band,elb=%2d %2d %2d %5.2f %5.2f  %5.2f %5.2f  %5.2f %5.2f "
                  "%5.2f %5.2f\n",
                  i, j, k, lo[0][i], lo[1][i], lo[2][i], lo[3][i], lo[4][i], lo[5][i], lo[6][i],
                  lo[7][i]);

        auto& up = wm.eub[j][k];
        if (wtrdfil(fprun, line) != 0) {
          tprintf(fpout, "vekbeg 8: trouble from wtrdfil\n");
          return -1;
        }
        nread = vekrdbrk(line, up, i);
        if (nread != kMaxStates) {
          tprintf(fpout, "vekbeg 8: trouble nread= %d\n", nread);
          return -1;
        }
        if (const int s = vekbadbrk(up, i); s >= 0) {
          tprintf(fpout, "vekbeg 8: trouble int,type,band,ist,eub= %d %d %d %d %g\n", i, j, k, s,
                  up[s][i]);
          return -1;
        }
        if (wm.kprlv > 0)
          tprintf(fpout,
                  "vekbeg 8: int,type,band,eub=%2d %2d %2d %5.2f %5.2f  %5.2f %5.2f  %5.2f %5.2f "
                  "%5.2f %5.2f\n",
                  i, j, k, up[0][i], up[1][i], up[2][i], up[3][i], up[4][i], up[5][i], up[6][i],
                  up[7][i]);
      }
    }
  }

  // The integer parameters.
  int* ip = wm.ipar;
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg 10 trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d %d %d %d %d %d %d %d %d %d", &ip[0], &ip[1], &ip[2], &ip[3], &ip[4],
                      &ip[5], &ip[6], &ip[7], &ip[8], &ip[9]);
  if (nread != 10) {
    tprintf(fpout, "vekbeg 10: trouble nread= %d\n", nread);
    return -1;
  }
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 10: ipar [0..9]= %d %d %d %d %d %d %d %d %d %d \n", ip[0], ip[1], ip[2],
            ip[3], ip[4], ip[5], ip[6], ip[7], ip[8], ip[9]);

  // The real parameters.
  double* rp = wm.rpar;
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg 11 trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &rp[0], &rp[1], &rp[2],
                      &rp[3], &rp[4], &rp[5], &rp[6], &rp[7], &rp[8], &rp[9]);
  if (nread != 10) {
    tprintf(fpout, "vekbeg 11: trouble nread\n");
    return -1;
  }
  if (const int n = rdnotfinite(wm.rpar); n >= 0) {
    tprintf(fpout, "vekbeg 11: trouble n,rpar= %d %g\n", n, rp[n]);
    return -1;
  }
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 11: rpar [0..9]= %f %f %f %f %f %f %f %f %f %f\n", rp[0], rp[1], rp[2],
            rp[3], rp[4], rp[5], rp[6], rp[7], rp[8], rp[9]);

  // The graph definitions section, traced at the level of line 3.
  if (grbegsec(wm.kprlv, fprun, fpout) < 0) return -1;
  if (makeobjects != nullptr && makeobjects(wm.kprlv, fpout) < 0) return -1;

  // The last line: the trace level for the rest of the run.
  if (wtrdfil(fprun, line) != 0) {
    tprintf(fpout, "vekbeg 20: trouble from wtrdfil\n");
    return -1;
  }
  nread = std::sscanf(line, "%d", &wm.kprlv);
  if (nread != 1) {
    tprintf(fpout, "vekbeg 20: trouble nread= %d\n", nread);
    return -1;
  }
  tprintf(fpout, "vekbeg 20: new kprlv= %d\n", wm.kprlv);
  tprintf(fpout, "vekbeg end\n");
  std::fclose(fprun);
  fprun = nullptr;
  return 1;
}

int vekbegvals() {
  return vekload(nullptr);
}
