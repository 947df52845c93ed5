#include <cstring>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

namespace {

// The earlier segment whose matrix twlcmt makes from the very same length
// and potential, to the bit, or -1.
int vekmtsame(int iseg, const double (&len)[kMaxSegs]) {
  for (int j = 0; j < iseg; j++)
    if (std::memcmp(&len[j], &len[iseg], sizeof(double)) == 0 &&
        std::memcmp(&wm.vv[j], &wm.vv[iseg], sizeof(double)) == 0)
      return j;
  return -1;
}

}  // namespace

// The cumulative matrices of the current row at ee: matprod[i] carries a pair
// from xx[0] to xx[i+1]. While twlcmt traces nothing (kprlv 0), a segment of
// the same length and potential as an earlier one takes that one's matrix and
// wave number: twlcmt would make the same doubles.
void vekmtprod() {
  if (wm.kprlv > 0)
    tprintf(fpout, "vekmtprod nseg,xx[0..4]= %d %f %f %f %f %f\n", wm.nseg, wm.xx[0], wm.xx[1],
            wm.xx[2], wm.xx[3], wm.xx[4]);
  Mat2 mats[kMaxSegs];
  double len[kMaxSegs];
  for (int iseg = 0; iseg < wm.nseg; iseg++) {
    double* mtiseg = mats[iseg];
    len[iseg] = wm.xx[iseg + 1] - wm.xx[iseg];
    const int same = wm.kprlv > 0 ? -1 : vekmtsame(iseg, len);
    if (same >= 0) {
      mtcopy(mats[same], mtiseg);
      if (wm.vv[iseg] != wm.ee) wm.kk[iseg] = wm.kk[same];  // twlcmt leaves kk at vv = ee
    } else {
      twlcmt(iseg, wm.xx[iseg + 1], mtiseg);  // a segment's end always passes the check
    }
    double* mp = wm.matprod[iseg];
    if (iseg == 0) {
      mtcopy(mtiseg, mp);
      if (wm.kprlv > 1) {
        tprintf(fpout, "mtprod iseg=%d mtiseg,matprod=\n", iseg);
        tprintf(fpout, "%f %f   %f %f\n", mtiseg[0], mtiseg[1], mp[0], mp[1]);
        tprintf(fpout, "%f %f   %f %f\n", mtiseg[2], mtiseg[3], mp[2], mp[3]);
      }
      continue;
    }
    const double* prev = wm.matprod[iseg - 1];
    mtmult(mtiseg, prev, mp);  // the new segment stands on the left
    if (wm.kprlv > 1) {
      tprintf(fpout, "iseg=%d mtiseg,matprod[ism],matprod[iseg]=\n", iseg);
      tprintf(fpout, "%f %f* %f %f=   %f %f\n", mtiseg[0], mtiseg[1], prev[0], prev[1], mp[0],
              mp[1]);
      tprintf(fpout, "%f %f   %f %f   %f %f\n", mtiseg[2], mtiseg[3], prev[2], prev[3], mp[2],
              mp[3]);
    }
  }
}
