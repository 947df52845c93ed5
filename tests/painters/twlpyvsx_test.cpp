// The wave-function sampler, checked against a shooting integration of
// psi'' = efac^2 (V - E) psi written here (fourth-order Runge-Kutta), which
// shares nothing with the transfer matrices of the model.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "model/wellmodel.h"
#include "tests/graph/grpfixture.h"
#include "views/twlgraphs.h"

namespace {

constexpr double kEfac = 5.1232;

// psi at x for psi(0) = 0, psi'(0) = 1, on the row held in wm.xx / wm.vv.
double reference_psi(double e, double x) {
  double y = 0, dy = 1;
  for (int s = 0; s < wm.nseg && wm.xx[s] < x; s++) {
    double a = wm.xx[s], b = std::fmin(wm.xx[s + 1], x);
    double c = kEfac * kEfac * (wm.vv[s] - e);
    int n = static_cast<int>(std::ceil((b - a) / 1e-4)) + 1;
    double h = (b - a) / n;
    for (int i = 0; i < n; i++) {
      double k1y = dy, k1d = c * y;
      double k2y = dy + h / 2 * k1d, k2d = c * (y + h / 2 * k1y);
      double k3y = dy + h / 2 * k2d, k3d = c * (y + h / 2 * k2y);
      double k4y = dy + h * k3d, k4d = c * (y + h * k3y);
      y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
      dy += h / 6 * (k1d + 2 * k2d + 2 * k3d + k4d);
    }
  }
  return y;
}

// The first levels of the row: energies where psi at the right wall is 0.
std::vector<double> reference_levels(int count) {
  double len = wm.xx[wm.nseg];
  std::vector<double> levels;
  double e0 = 0.01, f0 = reference_psi(e0, len);
  for (double e1 = e0 + 0.01; e1 < 40 && static_cast<int>(levels.size()) < count; e1 += 0.01) {
    double f1 = reference_psi(e1, len);
    if ((f0 < 0) != (f1 < 0)) {
      double lo = e0, hi = e1, flo = f0;
      while (hi - lo > 1e-12) {
        double mid = (lo + hi) / 2, fm = reference_psi(mid, len);
        if ((fm < 0) == (flo < 0))
          lo = mid, flo = fm;
        else
          hi = mid;
      }
      levels.push_back((lo + hi) / 2);
    }
    e0 = e1, f0 = f1;
  }
  return levels;
}

class Twlpyvsx : public grptest::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    GraphDef& g = graph(kPsiGraph);
    g.xsc = 400, g.ysc = 100;
    wm.efac = kEfac;
    wm.dxplt = 0.005;
  }

  // Two wells 0.2 wide with barriers of 0.05: 0.5 long.
  static void two_wells() {
    const double xx[] = {0, 0.025, 0.225, 0.275, 0.475, 0.5};
    const double vv[] = {40, 0, 40, 0, 40};
    wm.nseg = 5;
    for (int i = 0; i <= 5; i++) wm.xx[i] = xx[i];
    for (int i = 0; i < 5; i++) wm.vv[i] = vv[i];
  }

  // The boundary values at ee from the model, as the views prepare them.
  static void boundary_values(double e) {
    wm.ee = e;
    vekmtprod();
    wm.yyp[0] = {0, 1};
    twlcyyp();
  }

  // The scaled samples and ymax, read from the scaling lines (level 1).
  std::vector<double> scaled(double* ymax = nullptr) const {
    std::vector<double> out;
    for (const std::string& l : log_lines("vekpyvsx ionof")) {
      int ionof, ia, iclr, iplt;
      double ym, y;
      EXPECT_EQ(std::sscanf(l.c_str(), "vekpyvsx ionof,ia,iclr,iplt,ymax,yplt=%d %d %d %d %lf %lf",
                            &ionof, &ia, &iclr, &iplt, &ym, &y),
                6);
      EXPECT_EQ(iplt, static_cast<int>(out.size()));
      out.push_back(y);
      if (ymax) *ymax = ym;
    }
    return out;
  }
};

struct GridCase {
  double dxplt;
  int nxplt;
  const char* dx;  // as the trace prints it
};

class TwlpyvsxGrid : public Twlpyvsx, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TwlpyvsxGrid, PointCountAndStep) {
  const GridCase& c = GetParam();
  two_wells();
  boundary_values(5);
  wm.dxplt = c.dxplt;
  wm.kprlv = 2;
  twlpyvsx(1, kPsiGraph, 3);
  EXPECT_EQ(wm.nxplt, c.nxplt);
  char start[120];
  std::snprintf(
      start, sizeof start,
      "twlpyvsx start nseg,nxplt,xwid,(nxp-1)*dx,xx[nseg]= 5 %d 0.000000 0.500000 0.500000",
      c.nxplt);
  EXPECT_EQ(log_lines("twlpyvsx start"), std::vector<std::string>{start});
  // The first point after the wall lies at x = dx.
  std::vector<std::string> seg = log_lines("twlpyvsx iseg,xplt");
  ASSERT_FALSE(seg.empty());
  EXPECT_EQ(seg[0],
            std::string("twlpyvsx iseg,xplt,xx[iseg],xx[iseg+1]=0 ") + c.dx + " 0.000000 0.025000");
  EXPECT_EQ(polylines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RowOfHalfAUnit, TwlpyvsxGrid,
                         ::testing::Values(GridCase{0.005, 101, "0.005000"},
                                           GridCase{0.00501, 100, "0.005051"},
                                           GridCase{0.005002, 101, "0.005000"}));

TEST_F(Twlpyvsx, SamplesFollowTheReferenceScaledToOne) {
  two_wells();
  wm.kprlv = 1;
  for (double e : {3.0, 12.5}) {
    std::fclose(fpout);
    fpout = std::tmpfile();
    boundary_values(e);
    double ysv = twlpyvsx(1, kPsiGraph, 3);
    std::vector<double> s = scaled();
    ASSERT_EQ(s.size(), 101u);
    std::vector<double> ref(101);
    double rmax = 0;
    for (int i = 0; i < 101; i++) {
      ref[i] = reference_psi(e, i * 0.005);
      rmax = std::fmax(rmax, std::fabs(ref[i]));
    }
    double smax = 0;
    for (int i = 0; i < 101; i++) {
      EXPECT_NEAR(s[i], ref[i] / rmax, 2e-6) << "e " << e << " sample " << i;
      EXPECT_LE(std::fabs(s[i]), 1.0);
      smax = std::fmax(smax, std::fabs(s[i]));
    }
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(smax, 1.0);
    EXPECT_NEAR(ysv, ref[100] / rmax, 2e-6);
  }
}

TEST_F(Twlpyvsx, EndValueChangesSignAcrossEachLevel) {
  two_wells();
  std::vector<double> levels = reference_levels(3);
  ASSERT_EQ(levels.size(), 3u);
  for (double e : levels) {
    boundary_values(e - 1e-3);
    double below = twlpyvsx(1, kPsiGraph, 3);
    boundary_values(e + 1e-3);
    double above = twlpyvsx(1, kPsiGraph, 3);
    boundary_values(e);
    double at = twlpyvsx(1, kPsiGraph, 3);
    EXPECT_LT(below * above, 0) << "level " << e;
    EXPECT_NEAR(at, 0, 1e-6) << "level " << e;
    EXPECT_GT(std::fabs(below), 1e4 * std::fabs(at));
  }
}

// On a row of two flat segments at ee = vv the segment matrix is (1, d, 0, 1).
// Segment 0 starts from (0, 1), so its value is x; segment 1 starts from a
// made-up pair (a, 0), so its value is a: which one a sample holds shows which
// segment it came from.
struct BoundaryCase {
  const char* name;
  double below;  // how far the inner boundary lies below sample 10, in steps
  double a;
  double sample10;  // scaled
  double ymax;
};

class TwlpyvsxBoundary : public Twlpyvsx, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(TwlpyvsxBoundary, WhichSegmentGivesThePoint) {
  const BoundaryCase& c = GetParam();
  const double dx = 0.2 / 20;
  wm.nseg = 2;
  wm.xx[0] = 0, wm.xx[1] = 10 * dx - c.below * dx, wm.xx[2] = 0.2;
  wm.vv[0] = wm.vv[1] = wm.ee = 0;
  wm.dxplt = 0.01;
  wm.yyp[0] = {0, 1};
  wm.yyp[1] = {c.a, 0};
  wm.kprlv = 1;
  twlpyvsx(1, kPsiGraph, 3);
  ASSERT_EQ(wm.nxplt, 21);
  double ymax = 0;
  std::vector<double> s = scaled(&ymax);
  ASSERT_EQ(s.size(), 21u);
  EXPECT_NEAR(s[9], 0.09 / ymax, 1e-6) << "below the boundary: segment 0";
  EXPECT_NEAR(s[10], c.sample10, 1e-6);
  EXPECT_NEAR(s[11], c.a / ymax, 1e-6) << "above the boundary: segment 1";
  EXPECT_NEAR(ymax, c.ymax, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwlpyvsxBoundary,
                         ::testing::Values(
                             // Exactly on the boundary: only the segment below.
                             BoundaryCase{"OnTheBoundary", 0, 100, 0.1 / 100, 100},
                             // A twentieth of a step above it: both, the segment above stays.
                             BoundaryCase{"JustAbove", 0.05, 100, 1, 100},
                             // Both evaluations enter ymax: 0.1 from segment 0 is the largest.
                             BoundaryCase{"JustAboveBothInYmax", 0.05, 0.001, 0.01, 0.1}),
                         [](const auto& test) { return std::string(test.param.name); });

struct GuardCase {
  const char* name;
  double len;
  double dxplt;
  Pair start;
  const char* line;
};

class TwlpyvsxGuard : public Twlpyvsx, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(TwlpyvsxGuard, DrawsNothingAndReturnsZero) {
  const GuardCase& c = GetParam();
  wm.nseg = 1;
  wm.xx[0] = 0, wm.xx[1] = c.len;
  wm.vv[0] = 40;
  wm.ee = 10;
  wm.dxplt = c.dxplt;
  wm.yyp[0] = c.start;
  EXPECT_EQ(twlpyvsx(1, kPsiGraph, 3), 0.0);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(log(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwlpyvsxGuard,
    ::testing::Values(
        GuardCase{"NoRow", 0, 0.005, {0, 1}, "twlpyvsx: trouble nxplt= 1\n"},
        GuardCase{"RowShorterThanAStep", 0.004, 0.005, {0, 1}, "twlpyvsx: trouble nxplt= 1\n"},
        GuardCase{"ZeroStep", 0.5, 0, {0, 1}, "twlpyvsx: trouble nxplt= 0\n"},
        GuardCase{"NegativeStep", 0.5, -0.005, {0, 1}, "twlpyvsx: trouble nxplt= 0\n"},
        GuardCase{"ZeroStartPair", 0.5, 0.005, {0, 0}, "twlpyvsx: trouble ymax= 0.000000\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
