// The shipped run file: it loads, its values are usable, its graphs fit the
// window beside the dialogs, and at every width the width bar reaches every
// state a view can ask for is solved inside a bracket that holds exactly its
// own level, matching the node-counting integration.
#include <cmath>
#include <cstring>
#include <string>

#include "graph/graphtable.h"
#include "model/vekcint.h"
#include "model/wellstates.h"
#include "model/widthbar.h"
#include "tests/model/reference.h"
#include "tests/model/shippedrunfixture.h"
#include "views/twlgraphs.h"

namespace {

TEST_F(ShippedRunTest, ValuesTheModelNeeds) {
  EXPECT_EQ(wm.kprlv, 0);
  EXPECT_EQ(wm.irop, 66);
  EXPECT_EQ(wm.ntype, 5);
  EXPECT_EQ(wm.efac, 5.1232);
  EXPECT_GT(wm.dxplt, 0.0);
  EXPECT_LE(wm.dxplt, 0.0025);
  EXPECT_GT(wm.tol, 0.0);
  EXPECT_LE(wm.tol, 1e-7);
  ASSERT_GE(wm.nint, 2);
  ASSERT_LE(wm.nint, kMaxWidths);
  EXPECT_LE(wm.xwid0, 0.02 + 1e-12);
  EXPECT_GE(wm.xwid0 + (wm.nint - 1) * wm.xwidint, 0.1 - 1e-12);
  // Slots that no view asks for hold 0.
  for (int t = 0; t < kMaxTypes; t++)
    for (int k = 0; k < kMaxBands; k++)
      for (int s = 0; s < kMaxStates; s++)
        for (int i = 0; i < kMaxWidths; i++)
          if (!twlasked(t, k, s) || i >= wm.nint) {
            EXPECT_EQ(wm.elb[t][k][s][i], 0.0) << t << k << s << i;
            EXPECT_EQ(wm.eub[t][k][s][i], 0.0) << t << k << s << i;
          }
}

// A box in client-area pixels, right and bottom exclusive.
struct Box {
  int x0, y0, x1, y1;
  bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where the dialogs open: their templates' positions and sizes in dialog
// units at 1.5 x 1.75 pixels a unit, with about 20 pixels of caption.
constexpr Box kTrye{465, 157, 750, 373};
constexpr Box kShowey{480, 157, 744, 515};
constexpr Box kShowne{300, 0, 585, 110};
constexpr Box kWindow{0, 0, 1024, 768};

Box erasebox(const GraphDef& g) {
  return {g.ixy0er.x, g.ixy0er.y, g.ixy1er.x, g.ixy1er.y};
}

// The data range [x0, x1] x [y0, y1] of a graph with its axes, ticks and wall
// markers around it.
Box plotbox(const GraphDef& g, double x0, double x1, double y0, double y1) {
  const auto px = [&](double x) { return g.ixy0.x + (int)std::lround((x - g.xp0) * g.xsc); };
  const auto py = [&](double y) { return g.ixy0.y - (int)std::lround((y - g.yp0) * g.ysc); };
  return {px(x0) - 11, py(y1) - 6, px(x1) + 7, py(y0) + 11};
}

// Each label's text cell, 25% wider than the font's average width.
void expectlabelsinside(int ig) {
  const GraphDef& g = grdef[ig];
  const int height[] = {20, 16, 30};
  const int width[] = {10, 8, 15};
  for (int j = 0; j < g.nplbl; j++) {
    const GraphLabel& l = g.lbl[j];
    const int x = g.ixy0.x + l.lbldx + (int)(l.xplbl * g.xsc + 0.49);
    const int y = g.ixy0.y - l.lbldy - (int)(l.yplbl * g.ysc + 0.49);
    const double chars = static_cast<double>(std::strlen(l.labl));
    const int w = (int)(1.25 * width[l.lblfnt] * chars);
    EXPECT_TRUE((Box{x, y, x + w, y + height[l.lblfnt]}.inside(erasebox(g))))
        << "graph " << ig << " label " << l.labl;
  }
}

TEST_F(ShippedRunTest, GraphsFitBesideTheDialogs) {
  for (int ig : {kTextGraph, kPsiGraph, kPotGraph, kBandGraph}) {
    ASSERT_GE(grdef[ig].kread, 1) << ig;
    EXPECT_TRUE(erasebox(grdef[ig]).inside(kWindow)) << ig;
    expectlabelsinside(ig);
  }
  ASSERT_GE(nclr, 13);

  // The text graph: one line of "yend=%f        Energy=%7.3f" in the 20x10 font.
  const GraphDef& g1 = grdef[kTextGraph];
  const Box text{g1.ixy0.x, g1.ixy0.y, g1.ixy0.x + 400, g1.ixy0.y + 20};
  EXPECT_TRUE(text.inside(erasebox(g1)));
  EXPECT_FALSE(erasebox(g1).meets(kTrye));

  // The psi and potential graphs: the wave function over its potential, for the longest
  // row (eight wells at width 0.10, 2.4 long).
  const GraphDef& g10 = grdef[kPsiGraph];
  const GraphDef& g15 = grdef[kPotGraph];
  EXPECT_EQ(g10.xsc, g15.xsc);
  EXPECT_EQ(g10.ixy0.x, g15.ixy0.x);
  EXPECT_EQ(g10.xp0, g15.xp0);
  const Box psi = plotbox(g10, 0.0, 2.4, -1.0, 1.0);
  const Box pot = plotbox(g15, 0.0, 2.4, 0.0, 50.0);
  EXPECT_TRUE(psi.inside(erasebox(g10)));
  EXPECT_TRUE(pot.inside(erasebox(g15)));
  for (const Box& dialog : {kTrye, kShowey}) {
    EXPECT_FALSE(psi.meets(dialog));
    EXPECT_FALSE(pot.meets(dialog));
  }
  EXPECT_FALSE(erasebox(g10).meets(erasebox(g1)));
  EXPECT_FALSE(erasebox(g15).meets(erasebox(g1)));

  // The bands graph: six wells at width 0.10 (1.8 long), energies 0 to 50.
  const Box bands = plotbox(grdef[kBandGraph], 0.0, 1.8, 0.0, 50.0);
  EXPECT_TRUE(bands.inside(erasebox(grdef[kBandGraph])));
  EXPECT_FALSE(erasebox(grdef[kBandGraph]).meets(kShowne));
}

// For every width-bar position and every state a view can ask for: the
// solved energy lies within 2 tol of level k*N + s of the whole row as the
// integration counts it, and the interpolated bracket holds that level and no
// other of the same parity.
TEST_F(ShippedRunTest, EveryPositionEveryState) {
  const double delta = 2.0 * wm.tol;
  int failures = 0;
  for (int pos = 0; pos <= 1000 && failures < 10; pos++) {
    const double xwid = twlxwid(pos);
    for (int t = 0; t < kMaxTypes; t++) {
      const int n = twlnwells(t);
      const RefRow row = refrow(n, xwid);
      for (int k = 0; k < kMaxBands; k++)
        for (int s = 0; s < kMaxStates; s++) {
          if (!twlasked(t, k, s)) continue;
          wm.itype = t;
          wm.iband = k;
          wm.ist = s;
          wm.xwid = xwid;
          vekce();
          const double e = wm.esol[t][k][s];
          double el;
          double eu;
          vekcint(&el, &eu);
          const int m = k * n + s;
          const int below = refnodes(row, e - delta, 0.015);
          const int above = refnodes(row, e + delta, 0.015);
          const int atel = refnodes(row, el, 0.05);
          const int ateu = refnodes(row, eu, 0.05);
          const bool ok = below == m && above == m + 1 && (atel == m - 1 || atel == m) &&
                          (ateu == m + 1 || ateu == m + 2);
          if (!ok) {
            ADD_FAILURE() << "position " << pos << ", " << n << " wells, band " << k << ", state "
                          << s << ": energy " << e << " (levels below it " << below << ", " << above
                          << "), bracket " << el << " " << eu << " (levels below " << atel << ", "
                          << ateu << "), level " << m;
            failures++;
          }
        }
    }
  }
}

}  // namespace
