// The frame of a graph: axes, ticks, labels and their colours.
#include <cmath>
#include <cstring>

#include "graph/graph.h"
#include "tests/graph/grpfixture.h"

using grptest::Line;

namespace {

class Grplaxes : public grptest::GraphTest {
 protected:
  // The ticks are every line after the axis line.
  std::vector<Line> ticks() const {
    // Needs a graph with exactly one axis drawn. Without any line, begin() + 1 would be undefined,
    // and with two axes the second axis line would count as a tick.
    std::vector<Line> all = lines();
    return {all.begin() + 1, all.end()};
  }
};

void set_label(GraphDef& g, int j, double x, double y, int dx, int dy, int clr, int fnt,
               const char* text) {
  GraphLabel& l = g.lbl[j];
  l = {x, y, dx, dy, clr, fnt, {}};
  std::strcpy(l.labl, text);
  // The count grows to cover slot j and never shrinks, so refilling a lower slot keeps the labels
  // above it.
  if (g.nplbl < j + 1) g.nplbl = j + 1;
}

// The values 0 to 2 span pixels 100 to 300, and the axis line runs 5 pixels past both ends. Ticks
// point down from the axis: 10 pixels long at multiples of xhm (0, 1 and 2), 5 pixels at the
// others.
TEST_F(Grplaxes, XAxisWithTicksAndLongTicks) {
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = 0, g.xpmax = 2, g.xptic = 0.5, g.xhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> all = lines();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], (Line{95, 400, 305, 400}));
  EXPECT_EQ(ticks(), (std::vector<Line>{{100, 400, 100, 410},
                                        {150, 400, 150, 405},
                                        {200, 400, 200, 410},
                                        {250, 400, 250, 405},
                                        {300, 400, 300, 410}}));
}

// Pixel y is 400 minus the truncated value of y * 50 + 0.49. For -0.5 that is -24.51, cut to -24,
// hence 424. The axis line again overshoots by 5 at both ends: 449 + 5 = 454 and 350 - 5 = 345.
TEST_F(Grplaxes, YAxisWithTicksAndTruncationTowardZero) {
  GraphDef& g = graph(5);
  g.iyny = 1;
  g.ypmin = -1, g.ypmax = 1, g.yptic = 0.5, g.yhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> all = lines();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], (Line{100, 454, 100, 345}));
  // -1 maps to 449, not 450: -49.51 is truncated toward zero.
  EXPECT_EQ(ticks(), (std::vector<Line>{{90, 449, 100, 449},
                                        {95, 424, 100, 424},
                                        {90, 400, 100, 400},
                                        {95, 375, 100, 375},
                                        {90, 350, 100, 350}}));
}

// The tick value is accumulated: 0.1 + 0.2 exceeds 0.3, which the x axis
// allows for with a tenth of a tick and the y axis does not.
TEST_F(Grplaxes, AccumulatedTickValues) {
  // On the x axis the limit is 0.3 + 0.2 / 10 = 0.32, so the second tick appears at pixel 130. On
  // the y axis the limit is 0.3 itself, which the sum just exceeds, so only the tick at 0.1
  // remains: 5 pixels up, at 395.
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = 0.1, g.xpmax = 0.3, g.xptic = 0.2, g.xhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> xt = ticks();
  ASSERT_EQ(xt.size(), 2u);
  EXPECT_EQ(xt[0].x1, 110);
  EXPECT_EQ(xt[1].x1, 130);

  rec.clear();
  g.iynx = 0, g.iyny = 1;
  g.ypmin = 0.1, g.ypmax = 0.3, g.yptic = 0.2, g.yhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> yt = ticks();
  ASSERT_EQ(yt.size(), 1u);
  EXPECT_EQ(yt[0].y1, 395);
}

// Tick values that a reader should refuse still give a loop that ends.
struct TickCase {
  const char* name;
  double min, max, tic, hm;
  std::vector<int> lengths;  // of the ticks, in order
};

class GrplaxesTicks : public Grplaxes, public ::testing::WithParamInterface<TickCase> {};

TEST_P(GrplaxesTicks, OnBothAxes) {
  const TickCase& t = GetParam();
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = t.min, g.xpmax = t.max, g.xptic = t.tic, g.xhm = t.hm;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<int> got;
  // An x tick starts on the axis and goes down, while a y tick starts to the left and ends on the
  // axis. Both differences are therefore positive, and one list of lengths serves both axes.
  for (const Line& l : ticks()) got.push_back(l.y2 - l.y1);
  EXPECT_EQ(got, t.lengths) << "x axis";

  rec.clear();
  g.iynx = 0, g.iyny = 1;
  g.ypmin = t.min, g.ypmax = t.max, g.yptic = t.tic, g.yhm = t.hm;
  grplaxes(1, 5, hwnd, 0, fpout);
  got.clear();
  for (const Line& l : ticks()) got.push_back(l.x2 - l.x1);
  EXPECT_EQ(got, t.lengths) << "y axis";
  EXPECT_EQ(lines().size(), t.lengths.size() + 1);  // the axis line is always drawn
}

// An axis whose start is not below its end gets no tick, not even at the start. A distance that
// does not advance the value, be it zero, negative or 1 added to 1e17 (lost in a double), gives
// the start tick and then stops. With a long tick distance of 0 all ticks are short. In the last
// case the long ones fall on -1, -0.5 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrplaxesTicks,
    ::testing::Values(TickCase{"StartEqualsEnd", 1, 1, 0.5, 1, {}},
                      TickCase{"StartAboveEnd", 2, 1, 0.5, 1, {}},
                      TickCase{"ZeroTickDistance", 0, 1, 0, 1, {10}},
                      TickCase{"NegativeTickDistance", 0, 1, -0.5, 1, {10}},
                      TickCase{"TickTooSmallToGrow", 1e17, 2e17, 1, 1, {10}},
                      TickCase{"ZeroLongTickDistance", 0, 1, 0.5, 0, {5, 5, 5}},
                      TickCase{"NegativeValuesLongTicks", -1, 0, 0.25, 0.5, {10, 5, 10, 5, 10}}),
    [](const auto& test) { return std::string(test.param.name); });

// In mode 2 each axis crosses the other at its start value: the x axis lies at y -1, pixel 449,
// and the y axis at x 0.5, pixel 150. The tick distances exceed the ranges, so each axis has one
// tick and the axis lines are entries 0 and 2.
TEST_F(Grplaxes, AxesAtTheStartValuesInMode2) {
  GraphDef& g = graph(5);
  g.iynx = 2, g.iyny = 2;
  g.xpmin = 0.5, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  g.ypmin = -1, g.ypmax = 1, g.yptic = 4, g.yhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> all = lines();
  ASSERT_EQ(all.size(), 4u);                      // x axis, its tick, y axis, its tick
  EXPECT_EQ(all[0], (Line{145, 449, 205, 449}));  // at the height of ypmin
  EXPECT_EQ(all[2], (Line{150, 454, 150, 345}));  // at the position of xpmin
}

// The label's x is 100 + 1 * 100 - 4 = 196. Its dy counts upward, so y is 400 - 50 - 2 = 348. With
// xp0 0.5 the first tick moves to (1 - 0.5) * 100 + 100 = 150 while the label stays.
TEST_F(Grplaxes, LabelPlacementIgnoresTheDataOrigin) {
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = 1, g.xpmax = 2, g.xptic = 1, g.xhm = 1;
  set_label(g, 0, 1, 1, -4, 2, 3, 0, "psi");
  for (double xp0 : {0.0, 0.5}) {
    rec.clear();
    g.xp0 = xp0;
    grplaxes(1, 5, hwnd, 0, fpout);
    std::vector<platform::DrawCall> t = calls("TextOutA");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].args[0], 196) << "xp0 " << xp0;
    EXPECT_EQ(t[0].args[1], 348) << "xp0 " << xp0;
    EXPECT_EQ(t[0].text, "psi");
    EXPECT_EQ(ticks()[0].x1, xp0 == 0 ? 200 : 150) << "the ticks move with xp0";
  }
}

// The text contains %d to show that a label is not treated as a format string.
TEST_F(Grplaxes, OnlyLabelsWithoutAxes) {
  GraphDef& g = graph(5);
  set_label(g, 0, 0, 0, 0, 0, 3, 1, "x%dnm");
  set_label(g, 1, 1, 0, 0, 0, 4, 2, "E");
  grplaxes(1, 5, hwnd, 0, fpout);
  EXPECT_TRUE(lines().empty());
  std::vector<platform::DrawCall> t = calls("TextOutA");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "x%dnm");  // drawn as it is
  EXPECT_EQ(t[1].text, "E");
  EXPECT_EQ(t[1].args[0], 200);
}

// Which colour the axes and each label get, by ionof.
struct ColourCase {
  int ionof;
  int axes;
  int label;  // -1: the label's own colour
};

class GrplaxesColours : public Grplaxes, public ::testing::WithParamInterface<ColourCase> {};

// ionof 0 puts axes and labels in colour 2, ionof 1 draws the axes in colour 1 and leaves each
// label its own, and other values use colour 1 for both. The exact count of two SelectObject calls
// also means that no earlier object is selected back.
TEST_P(GrplaxesColours, AxesAndLabels) {
  const ColourCase& c = GetParam();
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  set_label(g, 0, 0, 0, 0, 0, 7, 2, "a");
  grplaxes(c.ionof, 5, hwnd, 0, fpout);
  int label = c.label < 0 ? 7 : c.label;
  std::vector<platform::DrawCall> sel = calls("SelectObject");
  ASSERT_EQ(sel.size(), 2u);  // the axes' pen, the label's font
  EXPECT_EQ(sel[0].args[0], hpen[c.axes]);
  EXPECT_EQ(sel[1].args[0], hfontga[2]);
  std::vector<platform::DrawCall> tc = calls("SetTextColor");
  ASSERT_EQ(tc.size(), 1u);
  EXPECT_EQ(static_cast<COLORREF>(tc[0].args[0]), clrstd[label]);
  std::vector<platform::DrawCall> bk = calls("SetBkMode");
  ASSERT_EQ(bk.size(), 1u);
  EXPECT_EQ(bk[0].args[0], TRANSPARENT);
  // The axis is drawn in the pen's colour.
  EXPECT_EQ(surface->get_pixel(150, 400), clrstd[c.axes]);
}

INSTANTIATE_TEST_SUITE_P(Modes, GrplaxesColours,
                         ::testing::Values(ColourCase{0, 2, 2}, ColourCase{1, 1, -1},
                                           ColourCase{2, 1, 1}, ColourCase{7, 1, 1}));

// Each bad label costs one log line naming its slot, and the loop goes on, so the valid label in
// slot 3 is still drawn.
TEST_F(Grplaxes, OutOfTableColourOrFontSkipsTheElementWithOneLine) {
  GraphDef& g = graph(5);
  set_label(g, 0, 0, 0, 0, 0, grptest::kColours, 0, "a");  // colour past the table
  set_label(g, 1, 0, 0, 0, 0, 3, 3, "b");                  // font past the table
  set_label(g, 2, 0, 0, 0, 0, -1, 0, "c");
  set_label(g, 3, 0, 0, 0, 0, 3, 0, "d");
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<platform::DrawCall> t = calls("TextOutA");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "d");
  EXPECT_EQ(log(),
            "grplaxes: trouble lblclr= 13 ipl,j= 5 0\n"
            "grplaxes: trouble lblfnt= 3 ipl,j= 5 1\n"
            "grplaxes: trouble lblclr= -1 ipl,j= 5 2\n");

  // With a table of two colours the axes of ionof 0 (colour 2) are skipped.
  rec.clear();
  // Lowering nclr alone makes index 2 invalid, although clrstd and hpen still hold their entries.
  // SetUp restores it for the next test. The log still has the three label lines, as rec.clear()
  // leaves it alone, hence the search instead of a comparison.
  nclr = 2;
  g.nplbl = 0;
  g.iynx = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  grplaxes(0, 5, hwnd, 0, fpout);
  EXPECT_TRUE(lines().empty());
  EXPECT_NE(log().find("grplaxes: trouble axis clr= 2 ipl= 5\n"), std::string::npos);
}

// A bad iynx drops only the x axis; the y axis is judged by its own mode and still drawn.
TEST_F(Grplaxes, AxisModeBeyondTwoDrawsNoAxis) {
  GraphDef& g = graph(5);
  g.iynx = 3, g.iyny = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  g.ypmin = 0, g.ypmax = 1, g.yptic = 1, g.yhm = 1;
  grplaxes(1, 5, hwnd, 0, fpout);
  std::vector<Line> all = lines();
  ASSERT_EQ(all.size(), 3u);  // the y axis and its two ticks
  EXPECT_EQ(all[0].x1, all[0].x2);
  EXPECT_EQ(log(), "grplaxes: trouble iynx= 3 ipl= 5\n");
}

TEST_F(Grplaxes, TraceLineFromLevel2) {
  graph(5);
  grplaxes(1, 5, hwnd, 1, fpout);
  EXPECT_EQ(log(), "");
  grplaxes(2, 5, hwnd, 2, fpout);
  EXPECT_EQ(log(), "grplaxes:1 ionof,ipl,hwnd= 2 5 901 \n");
}

// The surface is first painted white, because a fresh one already reads as black and would hide a
// missing erase. The right and bottom edges are exclusive: x 359 is erased, x 360 is not. The axis
// pixel (150, 400) lies inside the rectangle, so its colour shows that the frame came after the
// erase.
TEST_F(Grplaxes, GrperaseErasesThenDrawsTheFrame) {
  GraphDef& g = graph(5);
  g.iynx = 1;
  g.xpmin = 0, g.xpmax = 1, g.xptic = 1, g.xhm = 1;
  set_label(g, 0, 0, 0, 0, 0, 4, 0, "a");
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) surface->set_pixel(x, y, RGB(255, 255, 255));
  EXPECT_EQ(grperase(5, hwnd, 0, fpout), 0);
  std::vector<platform::DrawCall> p = calls("PatBlt");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].args, (std::vector<long>{40, 300, 320, 200, BLACKNESS}));
  EXPECT_EQ(rec.calls.back().op, "ReleaseDC");
  EXPECT_EQ(count("TextOutA"), 1);
  EXPECT_EQ(surface->get_pixel(40, 300), 0u);
  EXPECT_EQ(surface->get_pixel(359, 499), 0u);
  EXPECT_EQ(surface->get_pixel(360, 499), RGB(255, 255, 255));
  EXPECT_EQ(surface->get_pixel(150, 400), clrstd[1]);
}

}  // namespace
