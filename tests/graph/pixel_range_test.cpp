// Graph tables with pixels at the ends of int: every routine draws without
// overflowing (the sanitizer build checks the arithmetic), hands the drawing
// layer pixels held within kMaxPixel, and what lands on the surface is what
// the unbounded arithmetic would put there.
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "graph/grpcommon.h"
#include "tests/graph/grpfixture.h"

namespace {

// Every routine with a frame of both axes and one label, then each curve
// routine and the text routine.
void draw_everything(int ia) {
  const double x[] = {0, 0.5, 1};
  const double y[] = {-1, 0, 1};
  grperase(ia, hwnd, 0, fpout);
  grparvi(1, ia, 3, 3, y, 0.5, hwnd, 0, fpout);
  grparvx(2, ia, 4, 3, x, y, hwnd, 0, fpout);
  grplin(2, ia, 5, 3, x, y, hwnd, 0, fpout);
  grpmsg(2, ia, 6, 1, "E", hwnd, 0, fpout);
}

struct RangeCase {
  const char* name;
  void (*set)(GraphDef&);
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

const RangeCase kRangeCases[] = {
    {"erase_from_minus_to_plus_2e9",
     [](GraphDef& g) { g.ixy0er.x = -2000000000, g.ixy1er.x = 2000000000; }},
    {"erase_corners_at_both_ends_of_int",
     [](GraphDef& g) {
       g.ixy0er = {INT_MIN, INT_MAX}, g.ixy1er = {INT_MAX, INT_MIN};
     }},
    {"origin_x_int_max", [](GraphDef& g) { g.ixy0.x = INT_MAX; }},
    {"origin_x_int_min_axis_starts_5_left", [](GraphDef& g) { g.ixy0.x = INT_MIN; }},
    {"origin_y_int_max", [](GraphDef& g) { g.ixy0.y = INT_MAX; }},
    {"origin_y_int_min", [](GraphDef& g) { g.ixy0.y = INT_MIN; }},
    {"label_offset_int_max", [](GraphDef& g) { g.lbl[0].lbldx = INT_MAX; }},
    {"label_offset_y_int_min", [](GraphDef& g) { g.lbl[0].lbldy = INT_MIN; }},
    {"origin_and_offset_int_min", [](GraphDef& g) { g.ixy0.x = g.lbl[0].lbldx = INT_MIN; }},
    {"scales_at_the_ends_of_double", [](GraphDef& g) { g.xsc = 1e308, g.ysc = -1e308; }},
};

class PixelRange : public grptest::GraphTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PixelRange, DrawsWithPixelsHeldWithinTheLimit) {
  GraphDef& g = graph(5);
  g.iynx = 1, g.iyny = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 0.5, g.xhm = 1;
  g.ypmin = -1, g.ypmax = 1, g.yptic = 1, g.yhm = 1;
  g.nplbl = 1;
  g.lbl[0] = {0.5, 0.5, 4, 2, 3, 0, "psi"};
  GetParam().set(g);
  draw_everything(5);

  // Each axis end or tick moves an origin by at most 10 pixels.
  const std::int64_t bound = kMaxPixel + 10;
  const auto held = [bound](std::int64_t v) { return v >= -bound && v <= bound; };
  int drawn = 0;
  for (const platform::DrawCall& c : rec.calls) {
    if (c.op == "PatBlt") {
      ASSERT_EQ(c.args.size(), 5u);
      // The corners are held, and so the width and height between them.
      for (int n = 0; n < 2; ++n) EXPECT_TRUE(held(c.args[n])) << c.args[n];
      for (int n = 0; n < 2; ++n) EXPECT_TRUE(held(c.args[n] + c.args[n + 2])) << c.args[n + 2];
      ++drawn;
    } else if (c.op == "MoveToEx" || c.op == "LineTo" || c.op == "TextOutA") {
      EXPECT_TRUE(held(c.args[0]) && held(c.args[1]))
          << c.op << " " << c.args[0] << " " << c.args[1];
      ++drawn;
    } else if (c.op == "Polyline") {
      for (const POINT& p : c.points) EXPECT_TRUE(held(p.x) && held(p.y)) << p;
      ++drawn;
    }
  }
  // Nothing is left out: two erases, each with the frame's axes and label,
  // three curves and the text.
  EXPECT_EQ(count("PatBlt"), 2);
  EXPECT_EQ(count("TextOutA"), 3);
  EXPECT_EQ(count("Polyline"), 3);
  EXPECT_GT(drawn, 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& test) { return std::string(test.param.name); });

using PixelLimit = grptest::GraphTest;

// Corners held at the limit leave the part of the rectangle on the surface
// as it is: the whole width of the surface, between the rows given.
TEST_F(PixelLimit, EraseAcrossIntCoversTheSurfaceRowsGiven) {
  GraphDef& g = graph(5);
  g.ixy0er = {-2000000000, 300};
  g.ixy1er = {2000000000, 500};
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) surface->set_pixel(x, y, RGB(255, 255, 255));
  grperase(5, hwnd, 0, fpout);
  const std::vector<platform::DrawCall> p = calls("PatBlt");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].args, (std::vector<long>{-kMaxPixel, 300, 2 * kMaxPixel, 200, BLACKNESS}));
  for (int x : {0, 512, 1023}) {
    EXPECT_EQ(surface->get_pixel(x, 299), RGB(255, 255, 255)) << x;
    EXPECT_EQ(surface->get_pixel(x, 300), 0u) << x;
    EXPECT_EQ(surface->get_pixel(x, 499), 0u) << x;
    EXPECT_EQ(surface->get_pixel(x, 500), RGB(255, 255, 255)) << x;
  }
}

// An origin far right of the surface puts the x axis there too: it starts
// 5 pixels left of the held origin and nothing of it is on the surface.
TEST_F(PixelLimit, AxisOfAnOriginAtIntMaxStartsLeftOfTheHeldOrigin) {
  GraphDef& g = graph(5);
  g.ixy0.x = INT_MAX;
  g.iynx = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  const std::vector<grptest::Line> all = lines();
  ASSERT_EQ(all.size(), 3u);  // the axis and its ticks at 0 and 1
  EXPECT_EQ(all[0], (grptest::Line{static_cast<int>(kMaxPixel) - 5, 400,
                                   static_cast<int>(kMaxPixel) + 5, 400}));
  for (int x = 0; x < 1024; x++) EXPECT_EQ(surface->get_pixel(x, 400), 0u) << x;
}

}  // namespace
