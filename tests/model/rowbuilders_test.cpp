// The full and the half row of every well count.
#include <cstring>
#include <vector>

#include "model/twllayrow.h"
#include "tests/model/modelfixture.h"

namespace {

using RowTest = ModelTest;

struct RowCase {
  int itype;
  double xwid;
  int nseg;
  std::vector<double> xx;
  std::vector<double> vv;
};

void expectrow(const RowCase& c) {
  ASSERT_EQ(wm.nseg, c.nseg);
  for (int i = 0; i <= c.nseg; i++) EXPECT_NEAR(wm.xx[i], c.xx[i], 1e-15) << "xx[" << i << "]";
  for (int i = 0; i < c.nseg; i++) EXPECT_EQ(wm.vv[i], c.vv[i]) << "vv[" << i << "]";
  EXPECT_EQ(wm.vset, 40.0);
}

TEST_F(RowTest, FullRowsOfOneAndTwoWells) {
  const RowCase cases[] = {
      {0, 0.02, 3, {0, 0.01, 0.21, 0.22}, {40, 0, 40}},
      {1, 0.05, 5, {0, 0.025, 0.225, 0.275, 0.475, 0.5}, {40, 0, 40, 0, 40}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.itype);
    wm.itype = c.itype;
    wm.xwid = c.xwid;
    twlsetxv2();
    expectrow(c);
  }
}

TEST_F(RowTest, HalfRowsOfOneAndTwoWells) {
  const RowCase cases[] = {
      {0, 0.02, 2, {0, 0.1, 0.11}, {0, 40}},
      {1, 0.05, 3, {0, 0.025, 0.225, 0.25}, {40, 0, 40}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.itype);
    wm.itype = c.itype;
    wm.xwid = c.xwid;
    twlsetxvh();
    expectrow(c);
  }
}

// Every type: the counts and lengths of both rows, wells 0.2 wide at 0,
// inner barriers xwid wide and half barriers at both ends at 40, and the half
// row equal to the full row's right half, measured from its centre.
TEST_F(RowTest, AllTypesFullAndHalf) {
  struct Shape {
    int itype, wells, nfull, nhalf;
  };
  const Shape shapes[] = {{0, 1, 3, 2}, {1, 2, 5, 3}, {2, 4, 9, 5}, {3, 6, 13, 7}, {4, 8, 17, 9}};
  for (const Shape& s : shapes) {
    for (double xwid : {0.02, 0.0637, 0.1}) {
      SCOPED_TRACE(testing::Message() << "itype " << s.itype << " xwid " << xwid);
      wm.itype = s.itype;
      wm.xwid = xwid;
      twlsetxv2();
      ASSERT_EQ(wm.nseg, s.nfull);
      const double length = s.wells * (0.2 + xwid);
      EXPECT_EQ(wm.xx[0], 0.0);
      EXPECT_NEAR(wm.xx[wm.nseg], length, 1e-14);
      // The run-file reader bounds the sampler with this length; it must be
      // the laid-out row's to the last bit.
      EXPECT_EQ(twlrowlen(wm.nseg, xwid), wm.xx[wm.nseg]);
      int wells = 0;
      for (int i = 0; i < wm.nseg; i++) {
        const double width = wm.xx[i + 1] - wm.xx[i];
        const bool end = i == 0 || i == wm.nseg - 1;
        if (wm.vv[i] == 0.0) {
          wells++;
          EXPECT_NEAR(width, 0.2, 1e-14) << i;
        } else {
          EXPECT_EQ(wm.vv[i], 40.0) << i;
          EXPECT_NEAR(width, end ? 0.5 * xwid : xwid, 1e-14) << i;
        }
      }
      EXPECT_EQ(wells, s.wells);
      const std::vector<double> fullx(wm.xx, wm.xx + wm.nseg + 1);
      const std::vector<double> fullv(wm.vv, wm.vv + wm.nseg);

      twlsetxvh();
      ASSERT_EQ(wm.nseg, s.nhalf);
      EXPECT_NEAR(wm.xx[wm.nseg], 0.5 * length, 1e-14);
      const double centre = 0.5 * length;
      // The full row's segment that holds the centre, then the rest in order.
      int first = 0;
      while (fullx[first + 1] <= centre + 1e-12) first++;
      for (int i = 0; i < wm.nseg; i++) {
        EXPECT_EQ(wm.vv[i], fullv[first + i]) << i;
        EXPECT_NEAR(wm.xx[i + 1], fullx[first + i + 1] - centre, 1e-14) << i;
      }
    }
  }
}

TEST_F(RowTest, FullRowTraceAtLevelOne) {
  wm.kprlv = 1;
  wm.itype = 0;
  wm.xwid = 0.02;
  twlsetxv2();
  EXPECT_EQ(trace(),
            "twlsetxv2 itype,nseg,vset= 0 3 40\n"
            "twlsetxv2 iseg,xx,v= 0 0.000000 40.000000\n"
            "twlsetxv2 iseg,xx,v= 1 0.010000 0.000000\n"
            "twlsetxv2 iseg,xx,v= 2 0.210000 40.000000\n");
}

TEST_F(RowTest, SilentAtLevelZeroAndHalfRowNeverTraces) {
  wm.itype = 4;
  wm.xwid = 0.05;
  twlsetxv2();
  wm.kprlv = 3;
  twlsetxvh();
  EXPECT_EQ(trace(), "");
}

TEST_F(RowTest, HalfRowLeavesTheLongerRowsEntries) {
  wm.itype = 4;
  wm.xwid = 0.05;
  twlsetxv2();
  const double x15 = wm.xx[15];
  const double v15 = wm.vv[15];
  wm.itype = 1;
  twlsetxvh();
  EXPECT_EQ(wm.nseg, 3);
  EXPECT_EQ(wm.xx[15], x15);
  EXPECT_EQ(wm.vv[15], v15);
}

// No number of wells chosen (-1) or beyond the types: nothing changes.
TEST_F(RowTest, TypeOutsideTheTablesChangesNothing) {
  for (int itype : {-1, 5}) {
    wm = WellModel{};
    wm.kprlv = 1;
    wm.itype = itype;
    wm.xwid = 0.05;
    WellModel before;
    std::memcpy(&before, &wm, sizeof wm);
    twlsetxv2();
    twlsetxvh();
    EXPECT_EQ(std::memcmp(&before, &wm, sizeof wm), 0) << itype;
  }
  EXPECT_EQ(trace(), "");
}

}  // namespace
