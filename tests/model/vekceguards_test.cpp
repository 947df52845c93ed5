// What the solver does with run-file values outside their usable range and
// with states outside the tables: it always ends and never reads past a
// state's row of brackets.
#include <cmath>
#include <cstring>
#include <limits>

#include "model/vekcint.h"
#include "tests/model/modelfixture.h"
#include "tests/model/reference.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GuardTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    wm.efac = kRefEfac;
    wm.itype = 0;
    wm.iband = 0;
    wm.ist = 0;
    wm.xwid = 0.05;
  }
};

// A full table of 20 widths: beyond its end the bracket comes from widths
// 18 and 19 alone, never from the next state's row that follows them.
TEST_F(GuardTest, TableOfTwentyWidthsExtrapolatesFromItsLastTwo) {
  wm.nint = 20;
  wm.xwid0 = 0.02;
  wm.xwidint = 0.004;
  for (int i = 0; i < 20; i++) {
    wm.elb[0][0][0][i] = i;
    wm.eub[0][0][0][i] = 100.0 + i;
  }
  wm.elb[0][0][1][0] = 1e6;  // the next row
  wm.eub[0][0][1][0] = 1e6;
  struct Case {
    double xwid, el;
  };
  const Case cases[] = {{0.096, 19.0}, {0.1, 20.0}, {0.2, 45.0}, {0.0938, 18.45}};
  for (const Case& c : cases) {
    wm.xwid = c.xwid;
    double el;
    double eu;
    vekcint(&el, &eu);
    EXPECT_NEAR(el, c.el, 1e-9) << c.xwid;
    EXPECT_NEAR(eu, 100.0 + c.el, 1e-9) << c.xwid;
  }
  // A width number far beyond any int still extrapolates.
  wm.xwid = 1e30;
  double el;
  double eu;
  vekcint(&el, &eu);
  EXPECT_NEAR(el / wm.dxwid, 1.0, 1e-12);
  wm.tol = 1e-6;
  wm.xwid = 0.1;
  vekce();
  EXPECT_TRUE(std::isfinite(wm.esol[0][0][0]));
}

// One tabulated width, or none: width number 0 for every xwid.
TEST_F(GuardTest, OneWidthOrNone) {
  wm.xwid0 = 0.02;
  wm.xwidint = 0.01;
  wm.elb[0][0][0][0] = 3.0;
  wm.eub[0][0][0][0] = 9.0;
  wm.elb[0][0][0][1] = 50.0;  // not part of a one-width table
  for (int nint : {1, 0, -3}) {
    wm.nint = nint;
    for (double xwid : {0.01, 0.02, 0.07}) {
      wm.xwid = xwid;
      double el;
      double eu;
      vekcint(&el, &eu);
      EXPECT_EQ(el, 3.0) << nint << " " << xwid;
      EXPECT_EQ(eu, 9.0) << nint << " " << xwid;
    }
  }
}

// No usable spacing, or a width that is not a number: width number 0 alone.
TEST_F(GuardTest, NoWidthSpacing) {
  wm.nint = 3;
  wm.xwid0 = 0.02;
  for (int i = 0; i < 3; i++) {
    wm.elb[0][0][0][i] = 1.0 + i;
    wm.eub[0][0][0][i] = 10.0 + i;
  }
  struct Case {
    double xwidint, xwid;
  };
  const Case cases[] = {{0.0, 0.05},  {0.0, 0.02},  {-0.0, 0.05},
                        {0.01, kNaN}, {kNaN, 0.05}, {0.01, kInf}};
  for (const Case& c : cases) {
    wm.xwidint = c.xwidint;
    wm.xwid = c.xwid;
    double el;
    double eu;
    vekcint(&el, &eu);
    EXPECT_EQ(el, 1.0) << c.xwidint << " " << c.xwid;
    EXPECT_EQ(eu, 10.0) << c.xwidint << " " << c.xwid;
    EXPECT_EQ(wm.dxwid, 0.0);
  }
}

// A tolerance of 0, below 0, below the spacing of doubles or not a number,
// and brackets that are not numbers: the bisection still ends, at the level
// to rounding where the bracket holds one.
TEST_F(GuardTest, BisectionEndsForAnyTolerance) {
  wm.nint = 1;
  const double level = onewelllevels(true, 1, 0.05)[0];
  struct Case {
    double tol, el, eu;
    bool finds;
  };
  const Case cases[] = {{0.0, 1.0, 30.0, true},    {-1.0, 1.0, 30.0, true},
                        {1e-300, 1.0, 30.0, true}, {kNaN, 1.0, 30.0, true},
                        {0.0, kNaN, 30.0, false},  {0.0, 1.0, kInf, false},
                        {0.0, 30.0, 1.0, false}};
  for (const Case& c : cases) {
    wm.tol = c.tol;
    wm.elb[0][0][0][0] = c.el;
    wm.eub[0][0][0][0] = c.eu;
    vekce();
    if (c.finds) {
      EXPECT_NEAR(wm.esol[0][0][0], level, 1e-11) << c.tol;
    }
  }
}

// States outside the tables change nothing and write nothing.
TEST_F(GuardTest, StateOutsideTheTables) {
  struct Case {
    int itype, iband, ist;
  };
  const Case cases[] = {{-1, 0, 0}, {5, 0, 0}, {0, -1, 0}, {0, 2, 0}, {0, 0, -1}, {0, 0, 8}};
  wm.kprlv = 3;
  for (const Case& c : cases) {
    wm.itype = c.itype;
    wm.iband = c.iband;
    wm.ist = c.ist;
    WellModel before;
    std::memcpy(&before, &wm, sizeof wm);
    vekce();
    EXPECT_EQ(std::memcmp(&before, &wm, sizeof wm), 0) << c.itype << c.iband << c.ist;
  }
  EXPECT_EQ(trace(), "");
}

}  // namespace
