// The Show energy bands view through headless scripts: the twelve levels of
// six wells solved and drawn at the opening width and at the widest barrier,
// against the independent reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/levels.h"
#include "tests/views/view_checks.h"
#include "views/twlgraphs.h"

namespace {

// The solved levels of one drawing, from its twelve "vekcstate" lines.
std::vector<double> solved_levels(const std::vector<std::string>& lines, size_t first) {
  std::vector<double> e;
  for (size_t i = first; i < first + 12 && i < lines.size(); i++) {
    int itype = -1, ist = -1;
    double esol = 0;
    if (std::sscanf(lines[i].c_str(), "vekcstate itype,ist,esol= %d %d %lf", &itype, &ist, &esol) ==
            3 &&
        itype == 3 && ist == static_cast<int>(i - first) % 6)
      e.push_back(esol);
  }
  return e;
}

TEST(ShowBands, DrawsTheTwelveLevelsOfSixWellsAtTheNarrowestAndTheWidestBarrier) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 161\nstate narrow.json\nsnapshot narrow.png\nscroll 70 right\nstate wide.json\n"
      "snapshot wide.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json narrow = twtest::read_state(run / "narrow.json"),
                 wide = twtest::read_state(run / "wide.json");
  EXPECT_EQ(dialog_caption(narrow), "Show energy bands");
  EXPECT_EQ(scroll_pos(narrow, kShowneWidthBar), 0);
  EXPECT_EQ(text(narrow, 80), " 0.0200");
  EXPECT_EQ(scroll_pos(wide, kShowneWidthBar), 1000);
  EXPECT_EQ(text(wide, 80), " 0.1000");
  EXPECT_NE(r.log.find(" ShowneDlgProc initdialog\n ShowneDlgProc ia,iCtrl,amp[ia]= 0 70 0\n"),
            std::string::npos);

  std::vector<std::string> lines = lines_starting(r.log, "vekcstate itype,ist,esol= ");
  ASSERT_EQ(lines.size(), 24u);
  Graphs g = load_graphs(run.path());
  struct Width {
    double xwid;
    size_t first_line;
    const char* snapshot;
  };
  for (const Width& w : {Width{0.02, 0, "narrow.png"}, Width{0.1, 12, "wide.png"}}) {
    SCOPED_TRACE(w.snapshot);
    std::vector<double> reference = lowest_levels(Row{6, w.xwid, 5.1232}, 12);
    std::vector<double> solved = solved_levels(lines, w.first_line);
    ASSERT_EQ(solved.size(), 12u);
    twtest::Image png = twtest::read_png(run / w.snapshot);
    for (int k = 0; k < 12; k++) {
      EXPECT_NEAR(solved[k], reference[k], 1e-4) << k;
      // A line in the state's colour across the whole row, on the level's
      // row or the one next to it, unless a later level covers it: seen in
      // the middle of the first and of the last well.
      int row = g.line_row(kBandGraph, reference[k]);
      bool covered = false;
      for (int later = k + 1; later < 12; later++)
        covered |= std::abs(g.line_row(kBandGraph, reference[later]) - row) <= 2;
      if (covered) continue;
      double length = 1.2 + 6 * w.xwid;
      for (double x : {w.xwid / 2 + 0.1, length - w.xwid / 2 - 0.1}) {
        int col = g.line_col(kBandGraph, x);
        twtest::PixelRect spot{col - 2, row - 1, col + 3, row + 2};
        EXPECT_GT(png.count(g.colour(k % 6 + 3), spot), 2) << k << " at x " << x;
      }
    }
  }
  // The wide picture was drawn on a freshly erased graph: no line is left
  // on the rows of the narrow barrier's upper band, which lie apart from
  // every level at the wide barrier.
  twtest::Image wide_png = twtest::read_png(run / "wide.png");
  std::vector<double> wide_levels = lowest_levels(Row{6, 0.1, 5.1232}, 12);
  for (double e : lowest_levels(Row{6, 0.02, 5.1232}, 12)) {
    bool near_wide_level = false;
    for (double w : wide_levels)
      near_wide_level |= std::abs(g.line_row(kBandGraph, w) - g.line_row(kBandGraph, e)) <= 2;
    if (near_wide_level) continue;
    int row = g.line_row(kBandGraph, e);
    for (int ist = 0; ist < 6; ist++)
      EXPECT_EQ(wide_png.count(g.colour(ist + 3), twtest::PixelRect{0, row, 1024, row + 1}), 0)
          << e;
  }
}

TEST(ShowBands, LeavesBandTwoStateSixForTryEnergysTrace) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), "menu 161\nclick 600\nmenu 141\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.log.find("twlrtrye itype,iband,ist,ee=0 2 6 3.200000\n"), std::string::npos) << r.log;
}

}  // namespace
