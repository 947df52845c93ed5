/*
 * Attaches a recorder, makes a fixed run of GDI calls and compares the log with a table, entry by
 * entry. A new call has to go into both at the same place, and the entries picked by number at the
 * end then shift.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

namespace {

using gdi_test::DrawingTest;
using gdi_test::kWindow;

TEST_F(DrawingTest, RecorderSeesEveryDrawingCallInOrder) {
  platform::DrawRecorder recorder;
  // The recorder is a local object, so it is detached again before the test ends.
  platform::attach_recorder(&recorder);
  LOGFONTA lf{};
  lf.lfHeight = 20;
  lf.lfWidth = 10;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "Greek Arial");
  const HFONT font = CreateFontIndirectA(&lf);
  const HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
  // Only this GetDC is in the log; the fixture opened its own context before the recorder was
  // attached.
  const HDC other = GetDC(kWindow);
  SelectObject(other, pen);
  SelectObject(other, font);
  PatBlt(other, 1, 2, 3, 4, BLACKNESS);
  MoveToEx(other, 5, 6, nullptr);
  LineTo(other, 7, 8);
  const POINT points[] = {{1, 1}, {2, 3}, {4, 5}};
  Polyline(other, points, 3);
  SetTextColor(other, RGB(10, 20, 30));
  SetBkMode(other, TRANSPARENT);
  // The length of 8 cuts the text to "E=1.5 eV", and only that part is recorded.
  TextOutA(other, 9, 10, "E=1.5 eV and more", 8);
  LineTo(12345, 1, 1);  // recorded even when it fails
  ReleaseDC(kWindow, other);
  platform::attach_recorder(nullptr);
  LineTo(dc, 3, 3);  // detached: not recorded

  struct Expected {
    const char* op;
    int handle;
    std::vector<long> args;
  } expected[] = {
      {"CreateFontIndirectA", font, {20, 10, FW_BOLD}},
      {"CreatePen", pen, {PS_SOLID, 0, static_cast<long>(RGB(1, 2, 3))}},
      {"GetDC", kWindow, {other}},
      {"SelectObject", other, {pen}},
      {"SelectObject", other, {font}},
      {"PatBlt", other, {1, 2, 3, 4, static_cast<long>(BLACKNESS)}},
      {"MoveToEx", other, {5, 6}},
      {"LineTo", other, {7, 8}},
      {"Polyline", other, {3}},
      {"SetTextColor", other, {static_cast<long>(RGB(10, 20, 30))}},
      {"SetBkMode", other, {TRANSPARENT}},
      {"TextOutA", other, {9, 10}},
      {"LineTo", 12345, {1, 1}},
      {"ReleaseDC", kWindow, {other}},
  };
  // Stopping here on a mismatch keeps the loop from reading past the end of expected.
  ASSERT_EQ(recorder.calls.size(), std::size(expected));
  for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
    SCOPED_TRACE(expected[i].op);
    EXPECT_EQ(recorder.calls[i].op, expected[i].op);
    EXPECT_EQ(recorder.calls[i].handle, expected[i].handle);
    EXPECT_EQ(recorder.calls[i].args, expected[i].args);
  }
  EXPECT_EQ(recorder.calls[0].text, "Greek Arial");
  const auto& polyline = recorder.calls[8].points;
  ASSERT_EQ(polyline.size(), 3u);
  EXPECT_EQ(polyline[2].x, 4);
  EXPECT_EQ(polyline[2].y, 5);
  EXPECT_EQ(recorder.calls[11].text, "E=1.5 eV");
}

}  // namespace
