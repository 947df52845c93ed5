// The Try energy view through headless scripts: opening, the bars and their
// texts, the well count, and the trace lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/view_checks.h"
#include "views/twlgraphs.h"

namespace {

TEST(TryEnergy, OpensOnOneWellAtEnergy3Point2) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r =
      twtest::run_script(run.path(), "menu 141\nstate open.json\nsnapshot open.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json s = twtest::read_state(run / "open.json");
  EXPECT_EQ(dialog_caption(s), "Try Energy");
  EXPECT_EQ(scroll_pos(s, kTryeCoarseBar), 32);
  EXPECT_EQ(scroll_pos(s, kTryeFineBar), 500);
  EXPECT_EQ(scroll_pos(s, kTryeWidthBar), 0);
  // Bar i has its text at kTextIdBase + i. The texts are compared as strings, so the number of
  // decimals and the width text's leading space count too.
  EXPECT_EQ(text(s, kTextIdBase), "3.20000");
  EXPECT_EQ(text(s, kTextIdBase + 1), "0.00000");
  EXPECT_EQ(text(s, kTextIdBase + 2), " 0.0200");
  EXPECT_EQ(text(s, kTryeEnergyText), "3.20000");
  // Comparing each button with the expected one also proves that no second well count is checked.
  for (int id : {kTryeOneWell, kTryeTwoWells, kTryeFourWells, kTryeSixWells, kTryeEightWells})
    EXPECT_EQ(checked(s, id), id == kTryeOneWell) << id;

  // Written at trace level 0 too.
  EXPECT_NE(r.log.find(" twldtrye initdialog\ntwlrtrye itype,iband,ist,ee=0 0 0 3.200000\n"),
            std::string::npos)
      << r.log;

  // The picture is there before any input: the wave function in colour 3,
  // the potential and the message line in colour 0.
  Graphs g = load_graphs(run.path());
  twtest::Image png = twtest::read_png(run / "open.png");
  // The opening state is 0, and a state's wave function is drawn in colour ist + 3.
  EXPECT_GT(png.count(g.colour(3), g.erase_rect(kPsiGraph)), 50);
  EXPECT_GT(png.count(g.colour(0), g.erase_rect(kPotGraph)), 50);
  EXPECT_GT(png.count(g.colour(0), g.erase_rect(kTextGraph)), 20);
}

// One scroll action and what the bars and texts show after it.
struct ScrollStep {
  const char* action;
  // Positions run from 0 to 1000 on each bar; the fine bar's zero is its middle, 500.
  int coarse, fine, width;  // bar positions
  const char* coarse_text;
  const char* fine_text;
  const char* width_text;
  // The sum of the coarse and the fine energy, coarse / 10 + (fine - 500) / 500.
  const char* energy_text;
};

// A line step moves a bar by 1 and a page step by 10, both held within 0 to 1000: a page left from
// 5 ends at 0, a page right from 995 at 1000.
TEST(TryEnergy, BarsFollowTheScrollPositionRule) {
  // Each row starts from the positions the row before left, so a row can't be moved or dropped
  // without reworking those after it. For example, "thumbtrack 5" finds the coarse bar at 1: 0.1 +
  // (5 - 500) / 500 = 0.1 - 0.99 = -0.89. For the width bar, 990 gives 0.02 + 990 * 0.00008 =
  // 0.0992.
  const std::vector<ScrollStep> steps = {
      {"scroll 70 thumbposition 500", 500, 500, 0, "50.00000", "0.00000", " 0.0200", "50.00000"},
      {"scroll 71 lineright", 500, 501, 0, "50.00000", "0.00200", " 0.0200", "50.00200"},
      // The coarse bar brings the fine bar back to its middle.
      {"scroll 70 lineleft", 499, 500, 0, "49.90000", "0.00000", " 0.0200", "49.90000"},
      {"scroll 70 left", 0, 500, 0, "0.00000", "0.00000", " 0.0200", "0.00000"},
      {"scroll 71 left", 0, 0, 0, "0.00000", "-1.00000", " 0.0200", "-1.00000"},
      {"scroll 71 lineleft", 0, 0, 0, "0.00000", "-1.00000", " 0.0200", "-1.00000"},
      {"scroll 70 lineright", 1, 500, 0, "0.10000", "0.00000", " 0.0200", "0.10000"},
      {"scroll 71 thumbtrack 5", 1, 5, 0, "0.10000", "-0.99000", " 0.0200", "-0.89000"},
      {"scroll 71 pageleft", 1, 0, 0, "0.10000", "-1.00000", " 0.0200", "-0.90000"},
      {"scroll 71 thumbposition 995", 1, 995, 0, "0.10000", "0.99000", " 0.0200", "1.09000"},
      {"scroll 71 pageright", 1, 1000, 0, "0.10000", "1.00000", " 0.0200", "1.10000"},
      {"scroll 71 lineright", 1, 1000, 0, "0.10000", "1.00000", " 0.0200", "1.10000"},
      // The width bar leaves the energy text alone.
      {"scroll 72 thumbposition 375", 1, 1000, 375, "0.10000", "1.00000", " 0.0500", "1.10000"},
      {"scroll 72 right", 1, 1000, 1000, "0.10000", "1.00000", " 0.1000", "1.10000"},
      {"scroll 72 pageleft", 1, 1000, 990, "0.10000", "1.00000", " 0.0992", "1.10000"},
      {"scroll 72 endscroll", 1, 1000, 990, "0.10000", "1.00000", " 0.0992", "1.10000"},
      {"scroll 70 right", 1000, 500, 990, "100.00000", "0.00000", " 0.0992", "100.00000"},
      {"scroll 70 pageright", 1000, 500, 990, "100.00000", "0.00000", " 0.0992", "100.00000"},
      {"scroll 70 pageleft", 990, 500, 990, "99.00000", "0.00000", " 0.0992", "99.00000"},
  };
  std::string script = "menu 141\n";
  // A state dump follows each action under its own number, so one run serves the whole table.
  for (size_t i = 0; i < steps.size(); i++)
    script += std::string(steps[i].action) + "\nstate s" + std::to_string(i) + ".json\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  for (size_t i = 0; i < steps.size(); i++) {
    const ScrollStep& st = steps[i];
    const std::string n = std::to_string(i);
    nlohmann::json s = twtest::read_state(run / ("s" + n + ".json"));
    SCOPED_TRACE(st.action);
    EXPECT_EQ(scroll_pos(s, kTryeCoarseBar), st.coarse);
    EXPECT_EQ(scroll_pos(s, kTryeFineBar), st.fine);
    EXPECT_EQ(scroll_pos(s, kTryeWidthBar), st.width);
    EXPECT_EQ(text(s, kTextIdBase), st.coarse_text);
    EXPECT_EQ(text(s, kTextIdBase + 1), st.fine_text);
    EXPECT_EQ(text(s, kTextIdBase + 2), st.width_text);
    EXPECT_EQ(text(s, kTryeEnergyText), st.energy_text);
  }
  // Every handled notification redraws once; the end of scrolling does not.
  EXPECT_EQ(lines_starting(r.log, "twlrtrye ").size(), 1 + steps.size() - 1);
}

// One bar is moved and then two ends of scrolling are sent, one of them to a bar that was not
// moved. In the log lines the first number is the bar's index, 0 coarse, 1 fine, 2 width, and the
// last its position.
TEST(TryEnergy, TracesEveryNotificationAndRedrawsOnlyWhenMoved) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 141\nscroll 70 lineright\nscroll 71 endscroll\nscroll 70 endscroll\nclick 700\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Each search is for several lines as one string, so they must follow each other directly; a
  // line written in between makes it fail.
  EXPECT_NE(r.log.find(" twldtrye ia,iCtrl,amp[ia]= 0 70 32\n"
                       " twldtrye ia,iCtrl,amp[ia]= 1 71 500\n"
                       " twldtrye ia,iCtrl,amp[ia]= 2 72 0\n"),
            std::string::npos);
  // The step takes the coarse bar from 32 to 33, so the redraw is at 3.3. "after scroll" still
  // shows the old position and "after setscroll" the new one.
  EXPECT_NE(r.log.find("twldtrye after scroll ia,amp[ia]= 0 32\n"
                       "twldtrye after setscroll ia,amp[ia]= 0 33\n"
                       "twlrtrye itype,iband,ist,ee=0 0 0 3.300000\n"),
            std::string::npos);
  // An end of scrolling writes its first line and nothing else.
  EXPECT_NE(r.log.find("twldtrye after scroll ia,amp[ia]= 1 500\n"
                       "twldtrye after scroll ia,amp[ia]= 0 33\n"
                       "twldtrye: IDD_FINISHTRYE\n"),
            std::string::npos);
}

// The coarse bar has to be set before the fine one, because moving it puts the fine bar back to
// 500. The energy is then 57 / 10 + (600 - 500) / 500 = 5.9.
TEST(TryEnergy, WellCountKeepsEnergyAndWidth) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 141\nscroll 70 thumbposition 57\nscroll 71 thumbposition 600\n"
      "scroll 72 thumbposition 375\nclick 416\nstate six.json\nclick 418\nclick 411\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json s = twtest::read_state(run / "six.json");
  for (int id : {kTryeOneWell, kTryeTwoWells, kTryeFourWells, kTryeSixWells, kTryeEightWells})
    EXPECT_EQ(checked(s, id), id == kTryeSixWells) << id;
  EXPECT_EQ(text(s, kTryeEnergyText), "5.90000");
  EXPECT_EQ(text(s, kTextIdBase + 2), " 0.0500");
  std::vector<std::string> drawn = lines_starting(r.log, "twlrtrye ");
  // Seven drawings: the opening, three bar moves and three well counts, so the well counts are at
  // indexes 4 to 6. itype is the place in the list 1, 2, 4, 6, 8, which makes six wells 3, eight
  // wells 4 and one well 0.
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[4], "twlrtrye itype,iband,ist,ee=3 0 0 5.900000");
  EXPECT_EQ(drawn[5], "twlrtrye itype,iband,ist,ee=4 0 0 5.900000");
  EXPECT_EQ(drawn[6], "twlrtrye itype,iband,ist,ee=0 0 0 5.900000");
}

}  // namespace
