// The eigen-energy solver against the closed-form single well and the
// node-counting integration, its bracket rules and its guards.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "model/vekcint.h"
#include "model/wellstates.h"
#include "tests/model/modelfixture.h"
#include "tests/model/reference.h"

namespace {

class VekceTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    wm.efac = kRefEfac;
    wm.dxplt = 0.002;
    wm.ntype = 5;
    wm.tol = 1e-10;
    // Two tabulated widths spanning the width bar; brackets set by bracket()
    // are the same at both, so every width gets them.
    wm.nint = 2;
    wm.xwid0 = 0.02;
    wm.xwidint = 0.08;
  }
  void bracket(int itype, int iband, int ist, double el, double eu) {
    for (int i = 0; i < 2; i++) {
      wm.elb[itype][iband][ist][i] = el;
      wm.eub[itype][iband][ist][i] = eu;
    }
  }
  double solve(int itype, int iband, int ist, double xwid) {
    return vekceat(itype, iband, ist, xwid);
  }
};

// One well: state 0 is the lowest symmetric solution of the closed form,
// state 1 the lowest antisymmetric one.
TEST_F(VekceTest, OneWellMatchesTheClosedForm) {
  for (double xwid : {0.02, 0.05, 0.0637, 0.1}) {
    for (int ist = 0; ist < 2; ist++) {
      const std::vector<double> lv = onewelllevels(ist == 0, 2, xwid);
      bracket(0, 0, ist, 0.5 * lv[0], 0.5 * (lv[0] + lv[1]));
      const double e = solve(0, 0, ist, xwid);
      EXPECT_NEAR(e, lv[0], wm.tol + 1e-12) << "xwid " << xwid << " ist " << ist;
      EXPECT_EQ(wm.ee, e);
      // The integration that the multi-well checks rely on agrees too.
      EXPECT_NEAR(reflevel(refrow(1, xwid), ist, 0.01), lv[0], 1e-8);
    }
  }
}

// Band k state s of N wells is level k*N + s of the whole row; each state is
// solved inside a bracket midway between its level and the neighbours of its
// parity, and matches the integration (extrapolated in the step) closely.
TEST_F(VekceTest, WellRowsMatchTheNodeCountingIntegration) {
  wm.tol = 1e-9;
  for (int itype = 1; itype < kMaxTypes; itype++) {
    const int n = twlnwells(itype);
    for (double xwid : {0.03, 0.08}) {
      const RefRow row = refrow(n, xwid);
      std::vector<double> coarse;
      for (int m = 0; m < 2 * n + 2; m++) coarse.push_back(reflevel(row, m, 0.05));
      for (int k = 0; k < 2; k++)
        for (int s = 0; s < n; s++) {
          const int m = k * n + s;
          const double el = m >= 2 ? 0.5 * (coarse[m - 2] + coarse[m]) : 0.5 * coarse[m];
          bracket(itype, k, s, el, 0.5 * (coarse[m] + coarse[m + 2]));
          const double e = solve(itype, k, s, xwid);
          const double ref = (16.0 * reflevel(row, m, 0.01) - reflevel(row, m, 0.02)) / 15.0;
          EXPECT_NEAR(e, ref, wm.tol + 2e-10)
              << n << " wells, xwid " << xwid << ", band " << k << ", state " << s;
        }
    }
  }
}

// A bracket holding a symmetric and an antisymmetric level: even states
// take the sign from m11 and find the symmetric one, odd states from m12.
TEST_F(VekceTest, ParityPicksTheMatrixElement) {
  const double xwid = 0.06;
  const double sym = onewelllevels(true, 1, xwid)[0];
  const double anti = onewelllevels(false, 1, xwid)[0];
  ASSERT_LT(sym, anti);
  bracket(0, 0, 0, 1.0, 30.0);
  bracket(0, 0, 1, 1.0, 30.0);
  EXPECT_NEAR(solve(0, 0, 0, xwid), sym, 1e-9);
  EXPECT_NEAR(solve(0, 0, 1, xwid), anti, 1e-9);
}

// A bracket narrower than two tol: no trial, the midpoint, and matprod
// still that of the single reference evaluation at eu.
TEST_F(VekceTest, NarrowBracketMakesNoTrial) {
  wm.tol = 1e-6;
  bracket(0, 0, 0, 6.0, 6.0 + 1.6e-6);
  wm.kprlv = 3;
  const double e = solve(0, 0, 0, 0.05);
  EXPECT_DOUBLE_EQ(e, 6.0 + 0.8e-6);
  EXPECT_EQ(wm.ee, e);
  Mat2 last;
  mtcopy(wm.matprod[wm.nseg - 1], last);
  wm.kprlv = 0;
  wm.ee = 6.0 + 1.6e-6;
  vekmtprod();
  for (int i = 0; i < 4; i++) EXPECT_EQ(last[i], wm.matprod[wm.nseg - 1][i]);
  const std::string text = trace();
  size_t count = 0;
  for (size_t at = 0; (at = text.find("vekmtprod nseg", at)) != std::string::npos; at++) count++;
  EXPECT_EQ(count, 1u);
  const std::string tail =
      "vekcstate:iter: el,eu,etr= 6.000000 6.000002 6.000001\n"
      "vekcstate itype,ist,esol= 0 0 6.000001\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// No sign change inside: every trial moves eu down, the result is el.
TEST_F(VekceTest, NoSignChangeEndsAtTheLowerEnd) {
  bracket(0, 0, 0, 10.0, 20.0);  // symmetric levels near 6.2 and 55
  EXPECT_NEAR(solve(0, 0, 0, 0.06), 10.0, wm.tol);
}

// A reference value of exactly 0 at eu: every trial moves el up, so the
// result is eu even though a level lies lower in the bracket. The zero is
// searched among the model's own wall values near the second symmetric
// level of one well.
TEST_F(VekceTest, ZeroReferenceEndsAtTheUpperEnd) {
  wm.itype = 0;
  wm.ist = 0;
  double xwid = 0.0;
  double ezero = 0.0;
  for (int i = 0; i < 800 && ezero == 0.0; i++) {
    wm.xwid = 0.02 + i * 1e-4;
    twlsetxvh();
    const auto wall = [](double e) {
      wm.ee = e;
      vekmtprod();
      return wm.matprod[wm.nseg - 1][0];
    };
    double lo = 30.0;
    double hi = 100.0;
    for (double mid; (mid = 0.5 * (lo + hi)) > lo && mid < hi;)
      (wall(mid) * wall(hi) > 0 ? hi : lo) = mid;
    double e = lo;
    for (int j = 0; j < 10; j++) e = std::nextafter(e, 0.0);
    for (int j = 0; j < 21 && ezero == 0.0; j++, e = std::nextafter(e, 200.0))
      if (wall(e) == 0.0) {
        xwid = wm.xwid;
        ezero = e;
      }
  }
  ASSERT_NE(ezero, 0.0) << "no exact zero of the wall value found";
  const double ground = onewelllevels(true, 1, xwid)[0];
  ASSERT_LT(ground, 20.0);
  bracket(0, 0, 0, 1.0, ezero);
  const double e = solve(0, 0, 0, xwid);
  EXPECT_LE(e, ezero);
  EXPECT_GT(e, ezero - wm.tol);
}

// Interpolation between tabulated widths, at a tabulated width, and linear
// extrapolation below the first one.
TEST_F(VekceTest, BracketInterpolation) {
  wm.nint = 3;
  wm.xwid0 = 0.05;
  wm.xwidint = 0.01;
  const double lo[] = {2.5, 3.0, 5.0};
  const double hi[] = {8.0, 9.0, 12.0};
  for (int i = 0; i < 3; i++) {
    wm.elb[2][1][3][i] = lo[i];
    wm.eub[2][1][3][i] = hi[i];
  }
  wm.itype = 2;
  wm.iband = 1;
  wm.ist = 3;
  struct Case {
    double xwid, dxwid, el, eu;
  };
  const Case cases[] = {
      {0.05, 0.0, 2.5, 8.0},   {0.06, 1.0, 3.0, 9.0},    {0.055, 0.5, 2.75, 8.5},
      {0.065, 1.5, 4.0, 10.5}, {0.03, -2.0, 1.5, 6.0},   {0.07, 2.0, 5.0, 12.0},
      {0.08, 3.0, 7.0, 15.0},  {0.045, -0.5, 2.25, 7.5},
  };
  for (const Case& c : cases) {
    wm.xwid = c.xwid;
    double el;
    double eu;
    vekcint(&el, &eu);
    EXPECT_NEAR(wm.dxwid, c.dxwid, 1e-12) << c.xwid;
    EXPECT_NEAR(el, c.el, 1e-12) << c.xwid;
    EXPECT_NEAR(eu, c.eu, 1e-12) << c.xwid;
  }
  wm.kprlv = 2;
  wm.xwid = 0.03;
  double el;
  double eu;
  vekcint(&el, &eu);
  EXPECT_EQ(trace(),
            "vekce interp: xwid,dxwid,iwint,fac,el,eu=0.030000 -2.000000 0 -2.000000 1.500000 "
            "6.000000\n");
}

TEST_F(VekceTest, TraceLines) {
  bracket(0, 0, 1, 20.0, 30.0);
  wm.itype = 4;
  wm.xwid = 0.05;
  twlsetxv2();
  solve(0, 0, 1, 0.05);
  EXPECT_EQ(trace(), "");  // level 0: silent
  wm.kprlv = 1;
  wm.itype = 4;
  twlsetxv2();  // the start line shows the row present before the solve
  const size_t from = trace().size();
  const double e = solve(0, 0, 1, 0.05);
  const std::string text = trace().substr(from);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "vekce start: itype,ist,iband,nseg= 0 1 0 17\n");
  char last[80];
  std::snprintf(last, sizeof last, "vekcstate itype,ist,esol= 0 1 %f\n", e);
  EXPECT_EQ(text.substr(text.size() - std::strlen(last)), last);
  EXPECT_EQ(text.find("vekce interp"), std::string::npos);  // level 2 and above
}

}  // namespace
