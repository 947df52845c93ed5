// The run-file reader: fills the run-file fields of the model state from
// "twl.run" in the working directory; the graph definitions section in the
// middle of the file is read by grbegsec; vekbeg (vekbeg_objects.cpp) also
// makes the fonts and pens from it, vekbegvals does not.
#include <cmath>
#include <cstdio>

#include "model/twllayrow.h"
#include "model/wellmodel.h"
#include "model/widthbar.h"
#include "runfile/rdcheck.h"
#include "runfile/rdline.h"
#include "runfile/runfile.h"
#include "runfile/vekload.h"
#include "shell/tracelog.h"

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

// Reads one bracket line: the eight states of band k of type j at width i,
// the lower brackets (elb) or the upper (eub). A short lower line's trouble
// line names the bracket; a short upper line's, as it always has, does not.
int vekrdbrk(RdLine& rd, double (&e)[kMaxStates][kMaxWidths], int i, int j, int k, bool lower) {
  const char* name = lower ? "elb" : "eub";
  if (!rd.next("vekbeg 8: trouble from wtrdfil\n")) return -1;
  const int nread = rd.scan("%lf %lf %lf %lf %lf %lf %lf %lf ", &e[0][i], &e[1][i], &e[2][i],
                            &e[3][i], &e[4][i], &e[5][i], &e[6][i], &e[7][i]);
  if (nread != kMaxStates)
    return lower
               ? rd.trouble("vekbeg 8: trouble int,type,band,nread= %d %d %d %d\n", i, j, k, nread)
               : rd.trouble("vekbeg 8: trouble nread= %d\n", nread);
  if (const int s = vekbadbrk(e, i); s >= 0)
    return rd.trouble("vekbeg 8: trouble int,type,band,ist,%s= %d %d %d %d %g\n", name, i, j, k, s,
                      e[s][i]);
  if (wm.kprlv > 0)
    tprintf(fpout,
            "vekbeg 8: int,type,band,%s=%2d %2d %2d %5.2f %5.2f  %5.2f %5.2f  %5.2f %5.2f "
            "%5.2f %5.2f\n",
            name, i, j, k, e[0][i], e[1][i], e[2][i], e[3][i], e[4][i], e[5][i], e[6][i], e[7][i]);
  return 0;
}

// Lines 1 and 2, the title words, and line 3: the trace levels and the
// erase's raster operation.
int vekrdhead(RdLine& rd) {
  // Both buffers hold a whole line, so "%s" cannot run past the title buffer.
  char title[kLineBuf];
  int nread;
  if (!rd.next("vekbeg(1): trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%s", title)) != 1)
    return rd.trouble("vekbeg(1): trouble nread= %d\n", nread);
  tprintf(fpout, "vekbeg(1): title1= %s \n", title);

  if (!rd.next("vekbeg(2): trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%s", title)) != 1)
    return rd.trouble("vekbeg(2): trouble nread= %d\n", nread);
  tprintf(fpout, "vekbeg(2): title2= %s \n", title);

  if (!rd.next("vekbeg(3): trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d %d %d", &wm.kprlv, &wm.kprlv2, &wm.irop)) != 3)
    return rd.trouble("vekbeg(3): trouble nread= %d\n", nread);
  if (wm.kprlv > 0) tprintf(fpout, "vekbeg(3) kprlv=%d %d\n", wm.kprlv, wm.kprlv2);
  return 0;
}

// Line 4: the number of well-count types and the model constants; line 5
// ("7" in its trace lines): the tabulated barrier widths and the bisection
// tolerance.
int vekrdconst(RdLine& rd) {
  int nread;
  if (!rd.next("vekbeg(4): trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d %lf %lf ", &wm.ntype, &wm.efac, &wm.dxplt)) != 3)
    return rd.trouble("vekbeg(4): trouble nread= %d\n", nread);
  if (wm.ntype > kMaxTypes) return rd.trouble("vekbeg(4): trouble ntype= %d\n", wm.ntype);
  if (!vekpositive(wm.efac)) return rd.trouble("vekbeg(4): trouble efac= %g\n", wm.efac);
  if (const double npts = vekmaxpts(); npts > kMaxPlotPoints)
    return rd.trouble("vekbeg(4): trouble dxplt,nxplt= %g %.0f\n", wm.dxplt, npts);
  if (const double npts = vekminpts(); npts < kMinPlotPoints)
    return rd.trouble("vekbeg(4): trouble dxplt,nxplt= %g %.0f\n", wm.dxplt, npts);
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg(4) ntype,efac,dxplt=%d %f %f\n", wm.ntype, wm.efac, wm.dxplt);

  if (!rd.next("vekbeg 7: trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d %lf %lf %lf", &wm.nint, &wm.xwid0, &wm.xwidint, &wm.tol)) != 4)
    return rd.trouble("vekbeg 7: trouble nread= %d\n", nread);
  if (wm.nint > kMaxWidths) return rd.trouble("vekbeg 7: trouble nint= %d\n", wm.nint);
  if (!std::isfinite(wm.xwid0) || !std::isfinite(wm.xwidint) || !vekpositive(wm.tol))
    return rd.trouble("vekbeg 7: trouble xwid0,xwidint,tol= %g %g %g\n", wm.xwid0, wm.xwidint,
                      wm.tol);
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 7 nint,xwid0,xwidint,tol=%d %f %f %f\n", wm.nint, wm.xwid0, wm.xwidint,
            wm.tol);
  return 0;
}

// The bracket section: width outermost, then type, then band; a lower line,
// then an upper line.
int vekrdbrks(RdLine& rd) {
  for (int i = 0; i < wm.nint; ++i)
    for (int j = 0; j < wm.ntype; ++j)
      for (int k = 0; k < kMaxBands; ++k)
        if (vekrdbrk(rd, wm.elb[j][k], i, j, k, true) < 0 ||
            vekrdbrk(rd, wm.eub[j][k], i, j, k, false) < 0)
          return -1;
  return 0;
}

// The integer and the real parameters ("10" and "11" in their trace lines).
int vekrdpars(RdLine& rd) {
  int nread;
  int* ip = wm.ipar;
  if (!rd.next("vekbeg 10 trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d %d %d %d %d %d %d %d %d %d", &ip[0], &ip[1], &ip[2], &ip[3], &ip[4],
                       &ip[5], &ip[6], &ip[7], &ip[8], &ip[9])) != 10)
    return rd.trouble("vekbeg 10: trouble nread= %d\n", nread);
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 10: ipar [0..9]= %d %d %d %d %d %d %d %d %d %d \n", ip[0], ip[1], ip[2],
            ip[3], ip[4], ip[5], ip[6], ip[7], ip[8], ip[9]);

  double* rp = wm.rpar;
  if (!rd.next("vekbeg 11 trouble from wtrdfil\n")) return -1;
  if (rd.scan("%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &rp[0], &rp[1], &rp[2], &rp[3], &rp[4],
              &rp[5], &rp[6], &rp[7], &rp[8], &rp[9]) != 10)
    return rd.trouble("vekbeg 11: trouble nread\n");
  if (const int n = rdnotfinite(wm.rpar); n >= 0)
    return rd.trouble("vekbeg 11: trouble n,rpar= %d %g\n", n, rp[n]);
  if (wm.kprlv > 0)
    tprintf(fpout, "vekbeg 11: rpar [0..9]= %f %f %f %f %f %f %f %f %f %f\n", rp[0], rp[1], rp[2],
            rp[3], rp[4], rp[5], rp[6], rp[7], rp[8], rp[9]);
  return 0;
}

}  // namespace

int vekload(int (*makeobjects)(int kprlv, FILE* fpout)) {
  tprintf(fpout, "vekbeg start: \n");
  if (fprun != nullptr) std::fclose(fprun);
  fprun = std::fopen(kRunFile, "r");
  if (fprun == nullptr) {
    tprintf(fpout, "vekbeg couldn't open twl.run= \n");
    return -1;
  }
  RdLine rd(fprun, fpout);
  if (vekrdhead(rd) < 0 || vekrdconst(rd) < 0 || vekrdbrks(rd) < 0 || vekrdpars(rd) < 0) return -1;

  // The graph definitions section, traced at the level of line 3.
  if (grbegsec(wm.kprlv, fprun, fpout) < 0) return -1;
  if (makeobjects != nullptr && makeobjects(wm.kprlv, fpout) < 0) return -1;

  // The last line: the trace level for the rest of the run.
  int nread;
  if (!rd.next("vekbeg 20: trouble from wtrdfil\n")) return -1;
  if ((nread = rd.scan("%d", &wm.kprlv)) != 1)
    return rd.trouble("vekbeg 20: trouble nread= %d\n", nread);
  tprintf(fpout, "vekbeg 20: new kprlv= %d\n", wm.kprlv);
  tprintf(fpout, "vekbeg end\n");
  std::fclose(fprun);
  fprun = nullptr;
  return 1;
}

int vekbegvals() {
  return vekload(nullptr);
}
