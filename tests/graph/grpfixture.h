// A graph-table fixture for tests that draw through the graph library: a
// colour table with pens, the three fonts, a main window with a 1024x768
// client surface, a trace log in a temporary file and a recorder of the
// drawing calls. Every test starts from an empty graph table and model on a
// fresh platform.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graphtable.h"
#include "graph/grpwindow.h"
#include "shell/platform/gdi/recorder.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"
#include "shell/tracelog.h"
#include "tests/support/fresh_platform.h"

namespace grptest {

constexpr HWND kWindow = 901;  // a made-up handle with a client surface
constexpr int kColours = 13;   // colours 0 to 12, as the views use them

struct Line {
  int x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};

// The colour of index i in the fixture's table: all different, none black.
COLORREF colour(int i);

class GraphTest : public twtest::FreshPlatform {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Graph ia with origin (100, 400), xsc 100, ysc 50, xp0 = yp0 = 0 and the
  // erase rectangle (40, 300) to (360, 500); no axes, no labels.
  GraphDef& graph(int ia);

  std::string log() const;  // everything written to the trace log so far
  std::vector<std::string> log_lines(const std::string& prefix) const;

  std::vector<platform::DrawCall> calls(const std::string& op) const;
  std::vector<Line> lines() const;  // each MoveToEx with the LineTo after it
  std::vector<std::vector<POINT>> polylines() const;
  int count(const std::string& op) const { return static_cast<int>(calls(op).size()); }

  platform::DrawRecorder rec;
  platform::Surface* surface = nullptr;
};

}  // namespace grptest

std::ostream& operator<<(std::ostream& os, const grptest::Line& l);
bool operator==(const POINT& a, const POINT& b);
std::ostream& operator<<(std::ostream& os, const POINT& p);
