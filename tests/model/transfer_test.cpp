// Segment matrices, their products and the boundary values.
#include <cmath>
#include <random>

#include "tests/model/modelfixture.h"
#include "tests/model/reference.h"

namespace {

using TransferTest = ModelTest;

// One barrier, one well, one barrier; energies below, at and above 40.
void smallrow() {
  wm.efac = kRefEfac;
  wm.dxplt = 0.002;
  wm.itype = 0;
  wm.xwid = 0.04;
  twlsetxv2();
}

TEST_F(TransferTest, IdentityAtTheSegmentStart) {
  smallrow();
  for (double ee : {12.0, 40.0, 55.0}) {
    for (int iseg = 0; iseg < wm.nseg; iseg++) {
      wm.ee = ee;
      Mat2 mat = {9, 9, 9, 9};
      ASSERT_EQ(twlcmt(iseg, wm.xx[iseg], mat), 1);
      EXPECT_EQ(mat[0], 1.0);
      EXPECT_EQ(mat[1], 0.0);
      EXPECT_EQ(mat[2], 0.0);
      EXPECT_EQ(mat[3], 1.0);
    }
  }
}

TEST_F(TransferTest, EnergyAtThePotentialIsAStraightLine) {
  smallrow();
  wm.ee = 40.0;
  wm.kk[0] = 123.0;
  Mat2 mat;
  ASSERT_EQ(twlcmt(0, 0.015, mat), 1);
  EXPECT_EQ(mat[0], 1.0);
  EXPECT_DOUBLE_EQ(mat[1], 0.015);
  EXPECT_EQ(mat[2], 0.0);
  EXPECT_EQ(mat[3], 1.0);
  EXPECT_EQ(wm.kk[0], 123.0);
}

TEST_F(TransferTest, PositionCheck) {
  smallrow();  // segment 1 spans 0.02 to 0.22, allowance 0.0002
  wm.ee = 12.0;
  struct Case {
    double xr;
    int result;
  };
  const Case cases[] = {{0.02, 1}, {0.22 + 0.0002, 1}, {0.22 + 0.000201, -1}, {0.0199999, -1}};
  for (const Case& c : cases) {
    Mat2 mat = {9, 9, 9, 9};
    wm.kk[1] = 123.0;
    EXPECT_EQ(twlcmt(1, c.xr, mat), c.result) << c.xr;
    if (c.result < 0) {
      EXPECT_EQ(mat[0], 9.0);
      EXPECT_EQ(wm.kk[1], 123.0);
    }
  }
  // Written at every trace level.
  EXPECT_EQ(trace(),
            "twlcmt bad xr: iseg,xr,xlo,xhi=1 0.220201 0.020000 0.220000\n"
            "twlcmt bad xr: iseg,xr,xlo,xhi=1 0.020000 0.020000 0.220000\n");
  // A row of one segment (or none) refuses no position.
  wm.nseg = 1;
  Mat2 mat;
  EXPECT_EQ(twlcmt(0, 5.0, mat), 1);
  EXPECT_EQ(twlcmt(0, -1.0, mat), 1);
}

TEST_F(TransferTest, ProductIsRowMajor) {
  const Mat2 a = {1, 2, 3, 4};
  const Mat2 b = {5, 6, 7, 8};
  Mat2 c;
  mtmult(a, b, c);
  EXPECT_EQ(c[0], 19.0);
  EXPECT_EQ(c[1], 22.0);
  EXPECT_EQ(c[2], 43.0);
  EXPECT_EQ(c[3], 50.0);
  Mat2 d;
  mtcopy(c, d);
  for (int i = 0; i < 4; i++) EXPECT_EQ(d[i], c[i]);
}

// Every cumulative matrix of every row has determinant 1, to rounding of the
// products that make it.
TEST_F(TransferTest, DeterminantOne) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> width(0.02, 0.10);
  std::uniform_real_distribution<double> energy(0.0, 60.0);
  wm.efac = kRefEfac;
  wm.dxplt = 0.002;
  for (int trial = 0; trial < 200; trial++) {
    wm.itype = trial % 5;
    wm.xwid = width(rng);
    wm.ee = trial % 7 == 0 ? 40.0 : (trial % 11 == 0 ? 0.0 : energy(rng));
    if (trial % 2)
      twlsetxv2();
    else
      twlsetxvh();
    vekmtprod();
    for (int i = 0; i < wm.nseg; i++) {
      const double* m = wm.matprod[i];
      const double scale = std::fabs(m[0] * m[3]) + std::fabs(m[1] * m[2]);
      EXPECT_NEAR(m[0] * m[3] - m[1] * m[2], 1.0, 1e-13 * scale + 1e-13)
          << "itype " << wm.itype << " xwid " << wm.xwid << " ee " << wm.ee << " i " << i;
    }
  }
}

// Start pairs (0, 1) and (1, 0) pick the matrix's columns.
TEST_F(TransferTest, BoundaryValuesAreMatrixColumns) {
  wm.efac = kRefEfac;
  wm.itype = 3;
  wm.xwid = 0.07;
  wm.ee = 21.5;
  twlsetxv2();
  vekmtprod();
  struct Start {
    Pair p;
    int col;
  };
  for (const Start& s : {Start{{0, 1}, 1}, Start{{1, 0}, 0}}) {
    wm.yyp[0] = s.p;
    twlcyyp();
    for (int i = 1; i <= wm.nseg; i++) {
      EXPECT_EQ(wm.yyp[i].psi, wm.matprod[i - 1][s.col]) << i;
      EXPECT_EQ(wm.yyp[i].dpsi, wm.matprod[i - 1][2 + s.col]) << i;
    }
  }
}

// The wall value from the start pair (0, 1) agrees with an independent
// integration of the Schroedinger equation across the row.
TEST_F(TransferTest, WallValueMatchesIntegration) {
  wm.efac = kRefEfac;
  struct Case {
    int itype;
    double xwid, ee;
  };
  const Case cases[] = {{0, 0.02, 7.0},  {1, 0.05, 13.0}, {2, 0.1, 40.0},
                        {3, 0.03, 25.0}, {4, 0.08, 47.5}, {4, 0.02, 0.5}};
  for (const Case& c : cases) {
    wm.itype = c.itype;
    wm.xwid = c.xwid;
    wm.ee = c.ee;
    twlsetxv2();
    vekmtprod();
    wm.yyp[0] = {0.0, 1.0};
    twlcyyp();
    const int wells[] = {1, 2, 4, 6, 8};
    const double ref = refwall(refrow(wells[c.itype], c.xwid), c.ee, 0.002);
    EXPECT_NEAR(wm.yyp[wm.nseg].psi, ref, 1e-8 * (std::fabs(ref) + 1e-3)) << c.itype;
  }
}

TEST_F(TransferTest, SegmentTraceLines) {
  smallrow();
  wm.kprlv = 2;
  wm.ee = 40.0;
  Mat2 mat;
  twlcmt(0, 0.01, mat);
  wm.ee = 31.0;
  twlcmt(1, 0.02, mat);
  EXPECT_EQ(trace(),
            "cmt: iseg,xr,xx[iseg],ee,vv[iseg]= 0 0.010000 0.000000 40.000000 40.000000\n"
            "twlcmt vv=ee= iseg=0\n"
            "twlcmat mat= 1.000000 0.010000 0.000000 1.000000\n"
            "cmt: iseg,xr,xx[iseg],ee,vv[iseg]= 1 0.020000 0.020000 31.000000 0.000000\n"
            "twlcmt iseg,vv[],ee,kk[],arg=1 0.000000 31.000000 28.524770 0.000000\n"
            "twlcmt mat= 1.000000 0.000000 -0.000000 1.000000\n");
}

// The header shows xx[0..4] whatever nseg is: the half row of one well still
// shows entries of the longer row built before it.
TEST_F(TransferTest, ProductTraceLines) {
  wm.efac = kRefEfac;
  wm.itype = 1;
  wm.xwid = 0.05;
  twlsetxv2();
  wm.itype = 0;
  twlsetxvh();
  wm.ee = 40.0;
  wm.kprlv = 1;
  vekmtprod();
  wm.yyp[0] = {0.0, 1.0};
  twlcyyp();  // level 1: no lines
  std::string text = trace();
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "vekmtprod nseg,xx[0..4]= 2 0.000000 0.100000 0.125000 0.275000 0.475000\n");
  EXPECT_EQ(text.find("twlcyyp"), std::string::npos);
}

// Level 2: every matrix of the product and every boundary pair, the pair of
// the previous boundary shown beside the new one.
TEST_F(TransferTest, LevelTwoProductAndBoundaryLines) {
  wm.nseg = 2;
  wm.xx[1] = 0.5;
  wm.xx[2] = 1.5;
  wm.vv[0] = 3.0;
  wm.vv[1] = 3.0;
  wm.ee = 3.0;  // straight lines: (1, d, 0, 1)
  wm.kprlv = 2;
  vekmtprod();
  wm.yyp[0] = {0.0, 1.0};
  twlcyyp();
  EXPECT_EQ(trace(),
            "vekmtprod nseg,xx[0..4]= 2 0.000000 0.500000 1.500000 0.000000 0.000000\n"
            "cmt: iseg,xr,xx[iseg],ee,vv[iseg]= 0 0.500000 0.000000 3.000000 3.000000\n"
            "twlcmt vv=ee= iseg=0\n"
            "twlcmat mat= 1.000000 0.500000 0.000000 1.000000\n"
            "mtprod iseg=0 mtiseg,matprod=\n"
            "1.000000 0.500000   1.000000 0.500000\n"
            "0.000000 1.000000   0.000000 1.000000\n"
            "cmt: iseg,xr,xx[iseg],ee,vv[iseg]= 1 1.500000 0.500000 3.000000 3.000000\n"
            "twlcmt vv=ee= iseg=1\n"
            "twlcmat mat= 1.000000 1.000000 0.000000 1.000000\n"
            "iseg=1 mtiseg,matprod[ism],matprod[iseg]=\n"
            "1.000000 1.000000* 1.000000 0.500000=   1.000000 1.500000\n"
            "0.000000 1.000000   0.000000 1.000000   0.000000 1.000000\n"
            "twlcyyp: iseg= 1  matprod[ism],yyp[ism]=yyp[iseg],\n"
            "1.000000  0.500000* 0.000000=  0.500000\n"
            "0.000000  1.000000  1.000000   1.000000\n"
            "twlcyyp: iseg= 2  matprod[ism],yyp[ism]=yyp[iseg],\n"
            "1.000000  1.500000* 0.500000=  1.500000\n"
            "0.000000  1.000000  1.000000   1.000000\n");
}

}  // namespace
