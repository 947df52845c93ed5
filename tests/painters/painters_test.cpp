// The scene painters: potential profile with its walls, energy line,
// envelope, and the clearing of the psi and potential graphs.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "model/wellmodel.h"
#include "tests/graph/grpfixture.h"
#include "views/twlgraphs.h"
#include "views/views.h"

namespace {

// Lays a row of wells into the shared model wm, calls one painter, and checks what it left behind
// in three places: the recorded drawing calls, the log lines and the pixels of the surface. The
// fixture gives the potential and psi graphs fixed origins, erase rectangles and scales, so every
// expected pixel can be worked out by hand. A test has to set the row before it calls the profile,
// energy line or envelope painter, since these take the positions from wm. The envelope cases vary
// ienv and envamp, and the reset test starts from filled level and graph tables.
class Painters : public grptest::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    GraphDef& pot = graph(kPotGraph);
    pot.ixy0 = {100, 700};
    pot.ixy0er = {50, 150}, pot.ixy1er = {1000, 720};
    // Pixels follow as x = 100 + 300 * position and y = 700 - 10 * value, so the barrier height 40
    // lands on y 300 and the well bottom 0 on y 700.
    pot.xsc = 300, pot.ysc = 10;
    GraphDef& psi = graph(kPsiGraph);
    psi.ixy0 = {100, 80};
    psi.ixy0er = {50, 0}, psi.ixy1er = {1000, 140};
    psi.xsc = 400, psi.ysc = 50;
    wm.pi = 4 * std::atan(1.0);
    ienv = 0;
    envamp = 1.0;
  }

  // A full row of n wells 0.2 wide with barriers of width w, laid out from
  // the left wall: half barrier, wells and barriers, half barrier.
  static void set_row(int n, double w) {
    // Odd segments are wells and even ones barriers, with n - 1 full barriers inside and a half
    // one at either end, so the row is n * (0.2 + w) long. For n = 1 and w = 0.05 the boundaries
    // are 0, 0.025, 0.225 and 0.25.
    wm.nseg = 2 * n + 1;
    wm.xx[0] = 0;
    for (int i = 0; i < wm.nseg; i++) {
      bool edge = i == 0 || i == wm.nseg - 1;
      bool well = i % 2 == 1;
      wm.xx[i + 1] = wm.xx[i] + (well ? 0.2 : edge ? w / 2 : w);
      wm.vv[i] = well ? 0 : 40;
    }
  }

  static std::string point_line(int i, double x, double y) {
    char buf[100];
    std::snprintf(buf, sizeof buf, "vekpvvvsx2: i,xp,yp[i]= %d %f %f", i, x, y);
    return buf;
  }
};

TEST_F(Painters, OneWellProfileAndWalls) {
  const double w = 0.05;
  set_row(1, w);
  wm.kprlv = 2;
  twlpvvvsx(1, kPotGraph, 0);

  EXPECT_EQ(log_lines("twlpvvvsx"), std::vector<std::string>{"twlpvvvsx ionof,ia,iclr= 1 15 0"});
  // A segment gives two points, its left and right end at its own height, so neighbouring segments
  // share an x and the step between them is drawn as a vertical line. Three segments make six
  // points.
  EXPECT_EQ(log_lines("vekpvvvsx2"),
            (std::vector<std::string>{point_line(0, 0, 40), point_line(1, w / 2, 40),
                                      point_line(2, w / 2, 0), point_line(3, w / 2 + 0.2, 0),
                                      point_line(4, w / 2 + 0.2, 40), point_line(5, w + 0.2, 40)}));

  std::vector<std::vector<POINT>> p = polylines();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].size(), 6u);
  EXPECT_EQ(p[0].front(), (POINT{100, 300}));
  EXPECT_EQ(p[0].back(), p[1].front()) << "the right wall starts where the profile ends";
  EXPECT_EQ(p[0].front(), p[2].front()) << "the left wall starts where the profile starts";
  for (int side : {1, 2}) {
    const std::vector<POINT>& wall = p[side];
    ASSERT_EQ(wall.size(), 3u);
    SCOPED_TRACE(side == 1 ? "right wall" : "left wall");
    EXPECT_EQ(wall[1].x, wall[0].x);
    // 700 - 10 * 50 = 200, which is 100 pixels above the barrier tops at y 300.
    EXPECT_EQ(wall[1].y, 200) << "rises to the data value 50";
    int dx = wall[2].x - wall[1].x;
    EXPECT_NEAR(side == 1 ? dx : -dx, 5, 1) << "the tick points outward";
    EXPECT_NEAR(wall[2].y - wall[1].y, 5, 1) << "and down";
  }
  EXPECT_EQ(count("PatBlt"), 1) << "only the profile erases; the walls draw over it";
}

TEST_F(Painters, EightWellsGiveThirtyFourProfilePoints) {
  set_row(8, 0.1);
  twlpvvvsx(2, kPotGraph, 3);
  std::vector<std::vector<POINT>> p = polylines();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].size(), 34u);
  EXPECT_NEAR(p[1][0].x, 100 + 720, 1) << "right wall at xx[17] = 2.4";
  EXPECT_EQ(p[1][0].y, 300);
  EXPECT_EQ(p[2][0], (POINT{100, 300}));
  EXPECT_EQ(calls("SelectObject")[0].args[0], hpen[3]);
  EXPECT_EQ(count("PatBlt"), 0);
  EXPECT_EQ(log(), "") << "level 0 writes nothing";
}

TEST_F(Painters, EnergyLineSpansTheRowAtAnyEnergy) {
  set_row(1, 0.1);  // right wall at 0.3, pixel x 190
  // The energies lie inside the well, above the barrier tops and below the well bottom. They give
  // y 600, 100 and 750; the last is below the erase rectangle's bottom edge of 720 and is still
  // expected unclipped.
  for (double ee : {10.0, 60.0, -5.0}) {
    rec.clear();
    wm.ee = ee;
    twlpevsx(2, kPotGraph, 4);
    std::vector<std::vector<POINT>> p = polylines();
    ASSERT_EQ(p.size(), 1u);
    int y = 700 - static_cast<int>(10 * ee);
    EXPECT_EQ(p[0], (std::vector<POINT>{{100, y}, {190, y}})) << "ee " << ee;
  }
}

// ienv is the number of half waves between the two walls, and amp is the peak height in data units
// before the graph's scale of 50 pixels.
struct EnvCase {
  int ienv;
  double amp;
};

class Envelope : public Painters, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(Envelope, HalfWavesAcrossTheRow) {
  const EnvCase& c = GetParam();
  set_row(1, 0.05);  // 0.25 long: 0.0025 a step, one pixel column a sample
  ienv = c.ienv;
  envamp = c.amp;
  wm.kprlv = 1;
  twlpenvsx();
  EXPECT_EQ(log_lines(" grparvi"),
            std::vector<std::string>{" grparvi ia,ionof,iclr,npnt,hwnd= 10 2 12 101 901"});
  EXPECT_EQ(count("PatBlt"), 0);
  EXPECT_EQ(calls("SelectObject")[0].args[0], hpen[12]);
  std::vector<std::vector<POINT>> p = polylines();
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].size(), 101u);
  EXPECT_EQ(p[0].front(), (POINT{100, 80})) << "zero at the left wall";
  EXPECT_EQ(p[0].back(), (POINT{200, 80})) << "zero at the right wall";
  for (int i = 0; i <= 100; i++) {
    // With ienv 3 and amplitude 0.5, sample 50 is 0.5 * sin(1.5 pi) = -0.5, which is 25 pixels
    // below the axis at y 80.
    double y = c.amp * std::sin(std::numbers::pi * c.ienv * i / 100.0);
    // T(v + 0.49) lies within 0.51 below v, or 1.49 above it for v < 0.
    EXPECT_NEAR(80 - p[0][i].y, 50 * y, 1.5) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Envelope,
                         ::testing::Values(EnvCase{1, 1.0}, EnvCase{3, 0.5}, EnvCase{8, 1.0}));

TEST_F(Painters, NoEnvelopeMakesNoGraphCall) {
  set_row(1, 0.05);
  // A high trace level makes the empty log meaningful: the painter must return before it traces or
  // draws anything.
  wm.kprlv = 9;
  ienv = 0;
  twlpenvsx();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(log(), "");
}

TEST_F(Painters, ResetClearsTwelveLevelsAndBothGraphs) {
  // The level table is filled with ones through a flat pointer, so that an entry the reset clears
  // can be told from one it leaves alone.
  double* flat = &wm.esol[0][0][0];
  for (size_t i = 0; i < sizeof wm.esol / sizeof(double); i++) flat[i] = 1.0;
  wm.itype = 3;
  GraphDef& psi = grdef[kPsiGraph];
  psi.iynx = 1;
  psi.xpmin = 0, psi.xpmax = 1, psi.xptic = 1, psi.xhm = 1;
  GraphDef& pot = grdef[kPotGraph];
  pot.nplbl = 1;
  pot.lbl[0] = {0, 0, 0, 0, 2, 0, "V"};
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) surface->set_pixel(x, y, RGB(255, 255, 255));

  twlreset();

  // Twelve levels counted along the states cover all 8 of band 0 and states 0 to 3 of band 1; the
  // rest keep their ones.
  for (int b = 0; b < 2; b++)
    for (int s = 0; s < 8; s++)
      EXPECT_EQ(wm.esol[0][b][s], 8 * b + s < 12 ? 0.0 : 1.0) << "band " << b << " state " << s;
  EXPECT_EQ(wm.esol[1][0][0], 1.0);
  EXPECT_EQ(wm.itype, -1);

  ASSERT_GE(rec.calls.size(), 4u);
  std::vector<std::string> first;
  for (int i = 0; i < 4; i++) first.push_back(rec.calls[i].op);
  // Both rectangles are cleared under one device context before any axis or label is drawn.
  EXPECT_EQ(first, (std::vector<std::string>{"GetDC", "PatBlt", "PatBlt", "ReleaseDC"}));
  EXPECT_EQ(rec.calls[1].args, (std::vector<long>{50, 0, 950, 140, BLACKNESS}));
  // PatBlt takes a width and a height, so the corners (50, 150) and (1000, 720) become 950 by 570.
  // The right and bottom edges are exclusive, which makes (999, 719) the last pixel erased.
  EXPECT_EQ(rec.calls[2].args, (std::vector<long>{50, 150, 950, 570, BLACKNESS}));
  EXPECT_EQ(lines().size(), 3u) << "the psi graph's axis and its two ticks";
  EXPECT_EQ(calls("TextOutA").at(0).text, "V");

  EXPECT_EQ(surface->get_pixel(50, 0), 0u);
  EXPECT_EQ(surface->get_pixel(999, 139), 0u);
  EXPECT_EQ(surface->get_pixel(999, 719), 0u);
  EXPECT_EQ(surface->get_pixel(500, 145), RGB(255, 255, 255)) << "between the graphs";
  EXPECT_EQ(surface->get_pixel(49, 400), RGB(255, 255, 255));
  EXPECT_EQ(surface->get_pixel(150, 80), clrstd[1]) << "the psi graph's axis";
}

}  // namespace
