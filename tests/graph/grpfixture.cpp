/*
 * Prepares the global state the graph routines draw with, and turns recorded drawing calls and the
 * trace file into values a test can compare. SetUp resets the graph table and model, fills the
 * pens and fonts and attaches rec last; the query methods then read rec or fpout. TearDown
 * detaches rec and checks that the GetDC and ReleaseDC calls it holds alternate. A test that
 * clears rec must do so between routine calls, or this check would start in the middle of a pair.
 */
#include "tests/graph/grpfixture.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "model/wellmodel.h"
#include "shell/tracelog.h"

namespace grptest {

// Holds for i from 0 to 12: at 12 red reaches 20 * 12 + 15 = 255, and a larger index would no
// longer fit in its byte. Red is at least 15, which tells a drawn pixel from an erased black one.
COLORREF colour(int i) {
  return RGB(20 * i + 15, 255 - 10 * i, 100 + 7 * i);
}

namespace {

// Pens and fonts as the program makes them.
void make_pens_and_fonts() {
  nclr = kColours;
  for (int i = 0; i < kColours; i++) {
    clrstd[i] = colour(i);
    hpen[i] = CreatePen(PS_SOLID, 0, clrstd[i]);
  }
  const int cells[kNumFonts][2] = {{20, 10}, {16, 8}, {30, 15}};
  for (int f = 0; f < kNumFonts; f++) {
    LOGFONTA lf{};
    lf.lfHeight = cells[f][0];
    lf.lfWidth = cells[f][1];
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = 0x22;
    std::strcpy(lf.lfFaceName, "Greek Arial");
    hfontga[f] = CreateFontIndirectA(&lf);
  }
}

}  // namespace

void GraphTest::SetUp() {
  FreshPlatform::SetUp();
  for (GraphDef& g : grdef) g = GraphDef{};
  wm = WellModel{};
  wm.irop = static_cast<int>(BLACKNESS);
  make_pens_and_fonts();
  hwnd = kWindow;
  surface = platform::create_client_surface(kWindow, 1024, 768);
  fpout = std::tmpfile();
  platform::attach_recorder(&rec);
}

void GraphTest::TearDown() {
  platform::attach_recorder(nullptr);
  // Each routine takes the surface and gives it back before it returns or
  // calls another routine, so no two contexts are ever open at once.
  int open = 0;
  for (const platform::DrawCall& c : rec.calls) {
    if (c.op == "GetDC") {
      EXPECT_EQ(++open, 1) << "a second context taken";
    } else if (c.op == "ReleaseDC") {
      EXPECT_EQ(--open, 0) << "a context released twice";
    }
  }
  EXPECT_EQ(open, 0) << "a context was not released";
  std::fclose(fpout);
  fpout = nullptr;
  FreshPlatform::TearDown();
}

// Fields not set here keep what SetUp or the test put there. The index is not checked, so ia must
// lie within grdef.
GraphDef& GraphTest::graph(int ia) {
  GraphDef& g = grdef[ia];
  g.kread = 1;
  g.ixy0 = {100, 400};
  g.ixy0er = {40, 300};
  g.ixy1er = {360, 500};
  g.xsc = 100;
  g.ysc = 50;
  return g;
}

std::string GraphTest::log() const {
  std::fflush(fpout);
  long end = std::ftell(fpout);
  std::string text(static_cast<size_t>(end), '\0');
  std::rewind(fpout);
  size_t got = std::fread(text.data(), 1, text.size(), fpout);
  text.resize(got);
  // C requires a positioning call between reading a stream and writing to it again. Ending at the
  // end also lets the next trace line append and the next ftell give the full length.
  std::fseek(fpout, 0, SEEK_END);
  return text;
}

std::vector<std::string> GraphTest::log_lines(const std::string& prefix) const {
  std::vector<std::string> out;
  std::string text = log();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return out;
}

std::vector<platform::DrawCall> GraphTest::calls(const std::string& op) const {
  std::vector<platform::DrawCall> out;
  for (const platform::DrawCall& c : rec.calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<Line> GraphTest::lines() const {
  std::vector<Line> out;
  // Only neighbouring calls pair up, so a MoveToEx followed by two LineTo gives one line.
  // Comparing i + 1 keeps an empty record from wrapping size() - 1 around.
  for (size_t i = 0; i + 1 < rec.calls.size(); i++) {
    const platform::DrawCall& m = rec.calls[i];
    const platform::DrawCall& l = rec.calls[i + 1];
    if (m.op == "MoveToEx" && l.op == "LineTo")
      out.push_back({static_cast<int>(m.args[0]), static_cast<int>(m.args[1]),
                     static_cast<int>(l.args[0]), static_cast<int>(l.args[1])});
  }
  return out;
}

std::vector<std::vector<POINT>> GraphTest::polylines() const {
  std::vector<std::vector<POINT>> out;
  for (const platform::DrawCall& c : calls("Polyline")) out.push_back(c.points);
  return out;
}

}  // namespace grptest

std::ostream& operator<<(std::ostream& os, const grptest::Line& l) {
  return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

std::ostream& operator<<(std::ostream& os, const POINT& p) {
  return os << "(" << p.x << "," << p.y << ")";
}
