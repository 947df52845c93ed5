// The frames of the views' graphs as the shipped run file lays them out:
// erased where the file says, drawn inside their erase rectangles and inside
// the client surface, the axes through the origin pixels.
#include <string>

#include "graph/graph.h"
#include "model/wellmodel.h"
#include "runfile/runfile.h"
#include "tests/graph/grpfixture.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"
#include "views/twlgraphs.h"
#include "views/views.h"

namespace {

class ShippedFrames : public grptest::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    const twtest::Scratch dir;
    twtest::write_shipped_run_file(dir.path());
    const twtest::WorkingDirectory in_dir(dir.path());
    loaded = vekbeg();
  }

  // Every line end and text corner drawn since the last clear lies inside
  // the erase rectangle of graph ia, which lies inside the surface.
  void expect_inside(int ia) {
    const GraphDef& g = grdef[ia];
    SCOPED_TRACE("graph " + std::to_string(ia));
    EXPECT_GE(g.ixy0er.x, 0);
    EXPECT_GE(g.ixy0er.y, 0);
    EXPECT_LE(g.ixy1er.x, surface->width());
    EXPECT_LE(g.ixy1er.y, surface->height());
    auto inside = [&](long x, long y) {
      return x >= g.ixy0er.x && x <= g.ixy1er.x && y >= g.ixy0er.y && y <= g.ixy1er.y;
    };
    for (const platform::DrawCall& c : rec.calls) {
      if (c.op != "MoveToEx" && c.op != "LineTo" && c.op != "TextOutA") continue;
      EXPECT_TRUE(inside(c.args[0], c.args[1]))
          << c.op << " at " << c.args[0] << "," << c.args[1] << " " << c.text;
    }
  }

  // The x axis passes through the origin pixel and the y axis through it, in
  // the axis colour, over an erased background.
  void expect_axes(int ia) {
    const GraphDef& g = grdef[ia];
    SCOPED_TRACE("graph " + std::to_string(ia));
    EXPECT_EQ(surface->get_pixel(g.ixy0.x + 20, g.ixy0.y), clrstd[1]);
    EXPECT_EQ(surface->get_pixel(g.ixy0.x, g.ixy0.y - 20), clrstd[1]);
    EXPECT_EQ(surface->get_pixel(g.ixy0.x + 20, g.ixy0.y - 20), 0u);
  }

  int loaded = 0;
};

TEST_F(ShippedFrames, GraphsOfTheViewsAreDrawnWhereTheFileSays) {
  ASSERT_EQ(loaded, 1) << log();
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) surface->set_pixel(x, y, RGB(255, 255, 255));

  for (int ia : {kPsiGraph, kPotGraph, kBandGraph}) {
    rec.clear();
    grperase(ia, hwnd, 0, fpout);
    const GraphDef& g = grdef[ia];
    std::vector<platform::DrawCall> p = calls("PatBlt");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].args, (std::vector<long>{g.ixy0er.x, g.ixy0er.y, g.ixy1er.x - g.ixy0er.x,
                                            g.ixy1er.y - g.ixy0er.y, wm.irop}));
    EXPECT_GT(lines().size(), 2u) << "graph " << ia;
    EXPECT_EQ(count("TextOutA"), g.nplbl) << "graph " << ia;
    expect_inside(ia);
    if (ia != kBandGraph) expect_axes(ia);  // the bands share their area with the potential
  }
  expect_axes(kBandGraph);

  // The psi view's clearing draws the psi and the potential frames at the same places.
  rec.clear();
  twlclrpl();
  expect_axes(kPsiGraph);
  expect_axes(kPotGraph);
}

}  // namespace
