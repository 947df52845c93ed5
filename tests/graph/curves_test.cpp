// The curve routines and the text routine: call modes, mappings, thinning,
// point counts, colours and their trace lines.
#include <string>
#include <vector>

#include "graph/graph.h"
#include "tests/graph/grpfixture.h"

namespace {

using Curves = grptest::GraphTest;

// The fourth routine, grpmsg, writes text instead of a curve. Tests that need point data therefore
// loop over kCurves, and the others over kAll.
enum class Routine { kArvi, kArvx, kLin, kMsg };

const char* name(Routine r) {
  switch (r) {
    case Routine::kArvi:
      return "grparvi";
    case Routine::kArvx:
      return "grparvx";
    case Routine::kLin:
      return "grplin";
    case Routine::kMsg:
      return "grpmsg";
  }
  return "";
}

// Calls one routine with n points (x = y = 0.1*i, the step 0.1 for grparvi)
// in colour iclr and font 0.
int call(Routine r, int ionof, int ia, int n, int iclr = 3, int kprlv = 0) {
  // A negative n must not reach the vector constructor, where it would turn into a huge size. The
  // routine still receives n itself.
  std::vector<double> x(n > 0 ? n : 0), y(x.size());
  for (size_t i = 0; i < x.size(); i++) x[i] = y[i] = 0.1 * static_cast<double>(i);
  switch (r) {
    case Routine::kArvi:
      return grparvi(ionof, ia, iclr, n, y.data(), 0.1, hwnd, kprlv, fpout);
    case Routine::kArvx:
      return grparvx(ionof, ia, iclr, n, x.data(), y.data(), hwnd, kprlv, fpout);
    case Routine::kLin:
      return grplin(ionof, ia, iclr, n, x.data(), y.data(), hwnd, kprlv, fpout);
    case Routine::kMsg:
      return grpmsg(ionof, ia, iclr, 0, "text", hwnd, kprlv, fpout);
  }
  return -1;
}

const Routine kAll[] = {Routine::kArvi, Routine::kArvx, Routine::kLin, Routine::kMsg};
const Routine kCurves[] = {Routine::kArvi, Routine::kArvx, Routine::kLin};

// The frame of the test graph is one x axis line and its one tick.
void with_frame(GraphDef& g) {
  g.iynx = 1;
  // The only tick is at 0, since the next would be at 1, beyond the end 0.5. This is what makes
  // CallModes count two frame lines.
  g.xpmin = 0, g.xpmax = 0.5, g.xptic = 1, g.xhm = 1;
}

// With ionof 0 a routine only erases, with 1 it erases and then draws, and with 2 or 5 it draws
// over what is there. The frame comes with 1 alone, and not for grpmsg. The erased rectangle is
// the fixture's: 360 - 40 = 320 wide and 500 - 300 = 200 high.
TEST_F(Curves, CallModes) {
  with_frame(graph(5));
  struct Case {
    int ionof;
    int erases;  // PatBlt calls
    int frame;   // frame lines
  };
  for (Routine r : kAll) {
    bool curve = r != Routine::kMsg;
    for (Case c : {Case{0, 1, 0}, Case{1, 1, curve ? 2 : 0}, Case{2, 0, 0}, Case{5, 0, 0}}) {
      rec.clear();
      EXPECT_EQ(call(r, c.ionof, 5, 3), 0);
      SCOPED_TRACE(std::string(name(r)) + " ionof " + std::to_string(c.ionof));
      EXPECT_EQ(count("PatBlt"), c.erases);
      for (const platform::DrawCall& p : calls("PatBlt"))
        EXPECT_EQ(p.args, (std::vector<long>{40, 300, 320, 200, BLACKNESS}));
      EXPECT_EQ(static_cast<int>(lines().size()), c.frame);
      bool draws = c.ionof != 0;
      EXPECT_EQ(count("Polyline"), curve && draws ? 1 : 0);
      EXPECT_EQ(count("TextOutA"), !curve && draws ? 1 : 0);
    }
  }
}

// Each sample moves x by 0.01 * 10 = 0.1 pixel, and 0.49 is added before truncation. Sample 5
// gives 0.99 and stays in column 100, sample 6 gives 1.09 and opens column 101 at y 394, and
// sample 16 opens 102 at y 384. Sample 20 falls in column 102 too, but is kept as the last one so
// that the curve reaches its end.
TEST_F(Curves, GrparviKeepsTheFirstSampleOfEachColumnAndTheLast) {
  GraphDef& g = graph(5);
  g.xsc = 10, g.ysc = 1;
  std::vector<double> y(21);
  for (int i = 0; i < 21; i++) y[i] = i;  // sample i is drawn at pixel y 400 - i
  grparvi(2, 5, 3, 21, y.data(), 0.01, hwnd, 0, fpout);
  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_EQ(polylines()[0], (std::vector<POINT>{{100, 400}, {101, 394}, {102, 384}, {102, 380}}));
  EXPECT_EQ(calls("SelectObject")[0].args[0], hpen[3]);
}

// The x values land in columns 100, 100, 102, 101, 103 and 51. A sample is kept only if its column
// lies to the right of the last one kept, so the second, fourth and sixth drop out; unlike in
// grparvi, being last earns no exception.
TEST_F(Curves, GrparvxKeepsOnlyIncreasingPixelX) {
  GraphDef& g = graph(5);
  g.xsc = 10;
  double x[] = {0, 0.05, 0.2, 0.1, 0.3, -5};
  double y[] = {0, 0, 1, 0, -1, 0};
  grparvx(2, 5, 3, 6, x, y, hwnd, 0, fpout);
  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_EQ(polylines()[0], (std::vector<POINT>{{100, 400}, {102, 350}, {103, 449}}));
}

// The three curve routines map the data y 0 differently on a graph whose
// origin is at y = 1: grparvi leaves out yp0, grplin the 0.49.
TEST_F(Curves, DataOriginAndRoundingDifferByRoutine) {
  // At 50 pixels per unit, grparvi maps y 0 to 400 as if the origin were 0. grplin gets (0 - 1) *
  // 50 = -50 and so 450. grparvx adds 0.49 to that and truncates -49.51 to -49, hence 449.
  GraphDef& g = graph(5);
  g.yp0 = 1;
  double x[] = {0, 0};
  double y[] = {0, 0};
  grparvi(2, 5, 3, 2, y, 0, hwnd, 0, fpout);
  grplin(2, 5, 3, 2, x, y, hwnd, 0, fpout);
  grparvx(2, 5, 3, 1, x, y, hwnd, 0, fpout);
  std::vector<std::vector<POINT>> p = polylines();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0][0].y, 400) << "grparvi";
  EXPECT_EQ(p[1][0].y, 450) << "grplin";
  EXPECT_EQ(p[2][0].y, 449) << "grparvx";
}

// The first point is 0.999 pixel right, cut to 0, and -5.5 pixels in y, cut toward zero to -5,
// hence (100, 405). The second has y 9.99, cut to 9, hence 391; rounding would give 390.
TEST_F(Curves, GrplinTruncatesWithoutRounding) {
  GraphDef& g = graph(5);
  g.xsc = 1, g.ysc = 10;
  double x[] = {0.999, 3};
  double y[] = {-0.55, 0.999};
  grplin(2, 5, 3, 2, x, y, hwnd, 0, fpout);
  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_EQ(polylines()[0], (std::vector<POINT>{{100, 405}, {103, 391}}));
  // Two points make one straight line, drawn without its last pixel.
  EXPECT_EQ(surface->get_pixel(100, 405), clrstd[3]);
  EXPECT_EQ(surface->get_pixel(103, 391), 0u);
}

TEST_F(Curves, PointCountsOfOneAndLess) {
  graph(5);
  for (Routine r : kCurves) {
    for (int n : {1, 0, -4}) {
      rec.clear();
      call(r, 2, 5, n);
      SCOPED_TRACE(std::string(name(r)) + " n " + std::to_string(n));
      if (n == 1) {
        ASSERT_EQ(polylines().size(), 1u);
        EXPECT_EQ(polylines()[0].size(), 1u);
      } else {
        EXPECT_TRUE(rec.calls.empty()) << "nothing at all is drawn";
      }
    }
  }
  // A single point draws no pixel.
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) ASSERT_EQ(surface->get_pixel(x, y), 0u) << x << "," << y;
}

// The fixture's table holds colours 0 to 12, so 13 is the first index past it. The empty record
// shows that the index is refused before a context is taken, at the cost of one log line.
TEST_F(Curves, OutOfTableIndexesAreNeverUsed) {
  graph(5);
  struct Case {
    Routine r;
    int iclr;
    const char* line;
  };
  for (Case c : {Case{Routine::kArvi, 13, "grparvi: trouble iclr= 13 ia= 5\n"},
                 Case{Routine::kArvx, -1, "grparvx: trouble iclr= -1 ia= 5\n"},
                 Case{Routine::kLin, 24, "grplin: trouble iclr= 24 ia= 5\n"},
                 Case{Routine::kMsg, 13, "grpmsg: trouble iclr,ifont= 13 0 ia= 5\n"}}) {
    rec.clear();
    std::string before = log();
    call(c.r, 2, 5, 3, c.iclr);
    EXPECT_TRUE(rec.calls.empty()) << name(c.r);
    EXPECT_EQ(log().substr(before.size()), c.line);
  }
  // The colour is valid here, so the font alone stops the text: the fixture makes fonts 0 to 2.
  grpmsg(2, 5, 3, 3, "font", hwnd, 0, fpout);
  grpmsg(2, 5, 3, -1, "font", hwnd, 0, fpout);
  EXPECT_EQ(count("TextOutA"), 0);
}

// Trace level 9 is passed on purpose: the log stays empty only if the graph number is checked
// before any trace line is written.
TEST_F(Curves, GraphNumbersOutsideTheTableDoNothing) {
  for (int ia : {-1, 40, 1000}) {
    for (Routine r : kAll) EXPECT_EQ(call(r, 1, ia, 3, 3, 9), 0);
    EXPECT_EQ(grplaxes(1, ia, hwnd, 9, fpout), 0);
    EXPECT_EQ(grperase(ia, hwnd, 9, fpout), 0);
  }
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(log(), "");
}

TEST_F(Curves, GrpmsgDrawsTheTextAsGivenAtTheOrigin) {
  with_frame(graph(1));
  grpmsg(1, 1, 4, 1, "yend= 12% of 1.0", hwnd, 0, fpout);
  EXPECT_EQ(count("PatBlt"), 1);
  EXPECT_TRUE(lines().empty()) << "no frame";
  std::vector<platform::DrawCall> t = calls("TextOutA");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].args[0], 100);
  EXPECT_EQ(t[0].args[1], 400);
  EXPECT_EQ(t[0].text, "yend= 12% of 1.0");
  EXPECT_EQ(calls("SelectObject")[0].args[0], hfontga[1]);
  EXPECT_EQ(static_cast<COLORREF>(calls("SetTextColor")[0].args[0]), clrstd[4]);
  EXPECT_EQ(calls("SetBkMode")[0].args[0], TRANSPARENT);

  rec.clear();
  // A message of 100 characters is cut to its first 79 rather than refused.
  std::string longer(100, 'm');
  grpmsg(2, 1, 4, 1, longer.c_str(), hwnd, 0, fpout);
  EXPECT_EQ(calls("TextOutA")[0].text, std::string(79, 'm'));
}

// grplin writes nothing at level 1, so four calls leave lines of three routines. The closing line
// of grpmsg is absent for ionof 0, which only erases, and appears once ionof 2 draws the text.
TEST_F(Curves, EntryLinesAtLevel1) {
  with_frame(graph(5));
  for (Routine r : kAll) call(r, 0, 5, 2, 3, 1);
  EXPECT_EQ(log(),
            " grparvi ia,ionof,iclr,npnt,hwnd= 5 0 3 2 901\n"
            " grparvx starting kprlv,ionof,ia,iclr,ndat,hwnd=1 0 5 3 2 901\n"
            " grpmsg ia,ionof,iclr,ifont,hwnd= 5 0 3 0 901\n"
            " grpmsg message= text\n");
  std::string before = log();
  call(Routine::kMsg, 2, 5, 0, 3, 1);
  EXPECT_EQ(log().substr(before.size()),
            " grpmsg ia,ionof,iclr,ifont,hwnd= 5 2 3 0 901\n"
            " grpmsg message= text\n"
            "grpmsg at end\n");
}

// The grplaxes line stands before the data lines because the frame is drawn first. With xp0 0.25,
// the x value 0.75 gives (0.75 - 0.25) * 100 = 50 and so pixel 150.
TEST_F(Curves, GrplinLinesAtLevel3) {
  GraphDef& g = graph(5);
  with_frame(g);
  g.xp0 = 0.25;
  double x[] = {0.25, 0.75};
  double y[] = {1, -1};
  grplin(1, 5, 3, 2, x, y, hwnd, 3, fpout);
  EXPECT_EQ(log(),
            " grplin ia,ionof,iclr,npnt,hwnd= 5 1 3 2 901\n"
            "grplaxes:1 ionof,ipl,hwnd= 1 5 901 \n"
            "grplin back from grplaxes\n"
            " grplin data i,xp0,xx,yy,c.x,c.y= 0 0.250000 0.250000 1.000000 100 350\n"
            " grplin data i,xp0,xx,yy,c.x,c.y= 1 0.250000 0.750000 -1.000000 150 450\n"
            "grplin at end\n");
}

}  // namespace
