// The Show psi and energy view through headless scripts: opening, the width
// bar, the one-well levels, the bands, "Save ee-psi", the envelopes, Clear.
#include <gtest/gtest.h>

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

// The ids fall into groups of 1, 2, 4, 6 and 8 buttons, for one, two, four, six and eight wells:
// 502, then 511 and 512, 515 to 518, 519 to 524, 525 to 532. The two label arrays below run
// parallel to it, entry by entry.
const int kStateIds[] = {502, 511, 512, 515, 516, 517, 518, 519, 520, 521, 522,
                         523, 524, 525, 526, 527, 528, 529, 530, 531, 532};
const char* const kFirstBand[] = {"e1", "e1", "e2", "e1", "e2", "e3", "e4", "e1", "e2", "e3", "e4",
                                  "e5", "e6", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"};
// Each label is the first band's number plus the number of wells in its row: one well goes from e1
// to e2, six wells from e1..e6 to e7..e12.
const char* const kSecondBand[] = {"e2",  "e3",  "e4",  "e5",  "e6",  "e7",  "e8",
                                   "e7",  "e8",  "e9",  "e10", "e11", "e12", "e9",
                                   "e10", "e11", "e12", "e13", "e14", "e15", "e16"};

// The labels come as a bare pointer, so their length is not checked: the array passed in must have
// an entry for each of the 21 ids.
void expect_labels(const nlohmann::json& s, const char* const* labels) {
  for (size_t i = 0; i < std::size(kStateIds); i++)
    EXPECT_EQ(text(s, kStateIds[i]), labels[i]) << kStateIds[i];
}

// Pixels of the wave-function colours of states 0 to 7 (colours 3 to 10)
// in the psi and the potential graphs.
int state_pixels(const Graphs& g, const twtest::Image& png, int ist) {
  return png.count(g.colour(ist + 3), g.erase_rect(kPsiGraph)) +
         png.count(g.colour(ist + 3), g.erase_rect(kPotGraph));
}

// The script moves the bar one step right to 125, then two steps left to 123, and picks an
// envelope before the second snapshot. No state button is clicked at any point, so neither action
// has a wave function to draw.
TEST(ShowPsi, OpensEmptyAndTheWidthBarDrawsNothingWithoutAState) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 151\nstate open.json\nsnapshot open.png\nscroll 70 lineright\nstate right.json\n"
      "scroll 70 lineleft\nscroll 70 lineleft\nstate left.json\nclick 804\nsnapshot left.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json s = twtest::read_state(run / "open.json");
  EXPECT_EQ(dialog_caption(s), "Show psi and energy");
  EXPECT_EQ(scroll_pos(s, kShoweyWidthBar), 124);
  EXPECT_EQ(text(s, kTextIdBase), " 0.0300");
  EXPECT_TRUE(checked(s, kShoweyFirstBand));
  EXPECT_FALSE(checked(s, kShoweySecondBand));
  EXPECT_FALSE(checked(s, kShoweySaveEePsi));
  // Envelope ids count from the base plus one, so the loop starts there and includes its upper
  // end.
  for (int id = kShoweyEnvelopeBase + 1; id <= kShoweyEnvelopeBase + kShoweyEnvelopes; id++)
    EXPECT_FALSE(checked(s, id)) << id;
  expect_labels(s, kFirstBand);

  // 125 maps to 0.03 again; 123 to 0.0298.
  EXPECT_EQ(scroll_pos(twtest::read_state(run / "right.json"), 70), 125);
  EXPECT_EQ(text(twtest::read_state(run / "right.json"), 80), " 0.0300");
  EXPECT_EQ(scroll_pos(twtest::read_state(run / "left.json"), 70), 123);
  // The bar's 1000 steps cover widths 0.02 to 0.10, 0.00008 each: 123 gives 0.02984, which shows
  // as 0.0298.
  EXPECT_EQ(text(twtest::read_state(run / "left.json"), 80), " 0.0298");

  // The empty axes are there; the bar and an envelope change no pixel.
  Graphs g = load_graphs(run.path());
  twtest::Image open = twtest::read_png(run / "open.png");
  EXPECT_GT(open.count(g.colour(1), g.erase_rect(kPsiGraph)), 20);
  // Comparing the whole pixel buffers catches a stray mark anywhere in the picture, not just
  // inside the graphs' rectangles.
  EXPECT_EQ(open.rgb, twtest::read_png(run / "left.png").rgb);
  EXPECT_EQ(lines_starting(r.log, "twlrshowey").size(), 0u);
}

// With one well the second band's button, labelled e2, stands for the second level of band 0, so
// the log must say band 0, state 1 and not band 1, state 0. Moving the width bar to its right end
// repeats the drawing of the chosen state at width 0.1; the change back to the first band adds no
// drawing, hence two lines.
TEST(ShowPsi, SecondBandOneWellDrawsTheSecondLevelOfBandZero) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 1);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 151\nclick 541\nstate band2.json\nclick 502\nstate drawn.json\nscroll 70 right\n"
      "click 540\nstate band1.json\nsnapshot band1.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  expect_labels(twtest::read_state(run / "band2.json"), kSecondBand);
  nlohmann::json drawn = twtest::read_state(run / "drawn.json");
  EXPECT_TRUE(checked(drawn, kShoweySecondBand));
  expect_labels(drawn, kSecondBand);
  expect_labels(twtest::read_state(run / "band1.json"), kFirstBand);

  // Both drawings, the button's and the width bar's, solve state 1 of band 0.
  std::vector<std::string> drawings = lines_starting(r.log, "twlrshowey ");
  EXPECT_EQ(drawings, (std::vector<std::string>{"twlrshowey itype,iband,ist=0 0 1",
                                                "twlrshowey itype,iband,ist=0 0 1"}));
  std::vector<std::string> solved = lines_starting(r.log, "vekcstate itype,ist,esol= ");
  ASSERT_EQ(solved.size(), 2u);
  double e03 = 0, e10 = 0;
  ASSERT_EQ(std::sscanf(solved[0].c_str(), "vekcstate itype,ist,esol= 0 1 %lf", &e03), 1);
  ASSERT_EQ(std::sscanf(solved[1].c_str(), "vekcstate itype,ist,esol= 0 1 %lf", &e10), 1);
  // The first solution was made at the opening width 0.03, the second after the bar went to 0.1.
  // Index 1 picks the second of the two lowest reference levels for one well.
  EXPECT_NEAR(e03, lowest_levels(Row{1, 0.03, 5.1232}, 2)[1], 1e-3);
  EXPECT_NEAR(e10, lowest_levels(Row{1, 0.1, 5.1232}, 2)[1], 1e-3);

  // The band change cleared the picture.
  Graphs g = load_graphs(run.path());
  EXPECT_EQ(state_pixels(g, twtest::read_png(run / "band1.png"), 1), 0);
}

// Buttons 519 to 524 are states 0 to 5 of six wells and 511 is state 0 of two wells. With saving
// on, the six must pile up in one picture, while the step to another row must start a new one.
TEST(ShowPsi, SaveOverlaysStatesOfOneRowAndANewRowErases) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 151\nclick 710\nclick 519\nclick 520\nclick 521\nclick 522\nclick 523\nclick 524\n"
      "snapshot six.png\nclick 511\nsnapshot two.png\nstate two.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(checked(twtest::read_state(run / "two.json"), 710));
  Graphs g = load_graphs(run.path());
  twtest::Image six = twtest::read_png(run / "six.png"), two = twtest::read_png(run / "two.png");
  for (int ist = 0; ist < 6; ist++) {
    EXPECT_GT(state_pixels(g, six, ist), 100) << ist;
    // After the erase only state 0 may be left, in colour 3; any pixel in colours 4 to 8 would be
    // a remnant of the six-well picture.
    EXPECT_EQ(state_pixels(g, two, ist) > 0, ist == 0) << ist;
  }
}

TEST(ShowPsi, EnvelopeTurnsOnAndOffAndClearUnchecksIt) {
  struct Step {
    const char* action;
    // An envelope's control id. 0 equals no id in the loop below, so it demands that all envelopes
    // are unchecked.
    int checked_envelope;  // 0: none
    bool envelope_shown;
    bool state_shown;
  };
  // The steps run in one session, each on what the one before left, so their order matters. Saving
  // is switched on in the fifth step, which is why switching envelope 805 off in the sixth leaves
  // an envelope in the picture, whereas the third step, without saving, removes it.
  const std::vector<Step> steps = {
      {"click 521", 0, false, true},
      {"click 803", 803, true, true},
      {"click 803", 0, false, true},  // the second click turns it off
      {"click 806", 806, true, true},
      {"click 710\nclick 805", 805, true, true},
      {"click 805", 0, true, true},  // drawn over: the earlier envelope stays
      {"click 802\nclick 501", 0, false, false},
      {"click 804\nscroll 70 lineright", 804, false, false},  // nothing to draw on
  };
  std::string script = "menu 151\n";
  for (size_t i = 0; i < steps.size(); i++)
    script += std::string(steps[i].action) + "\nstate s" + std::to_string(i) + ".json\nsnapshot s" +
              std::to_string(i) + ".png\n";
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), script);
  ASSERT_EQ(r.status, 0) << r.err;
  Graphs g = load_graphs(run.path());
  for (size_t i = 0; i < steps.size(); i++) {
    SCOPED_TRACE(steps[i].action);
    const std::string n = std::to_string(i);
    nlohmann::json s = twtest::read_state(run / ("s" + n + ".json"));
    // Every envelope is compared with the one expected id, so this also fails if choosing a new
    // envelope leaves the previous one checked.
    for (int id = kShoweyEnvelopeBase + 1; id <= kShoweyEnvelopeBase + kShoweyEnvelopes; id++)
      EXPECT_EQ(checked(s, id), id == steps[i].checked_envelope);
    twtest::Image png = twtest::read_png(run / ("s" + n + ".png"));
    EXPECT_EQ(png.count(g.colour(12), g.erase_rect(kPsiGraph)) > 0, steps[i].envelope_shown);
    // The state is always 2, since 521 is the third six-well button; its colour is 5. The envelope
    // has its own colour, 12, so the two can be told apart.
    EXPECT_EQ(state_pixels(g, png, 2) > 0, steps[i].state_shown);
  }
}

// The first pair of snapshots shows that clicking the band already in use keeps the drawing. The
// second click on 541 shows that the button selects and does not toggle: the labels must stay at
// the second band. State 1 is counted because 516 is the second four-well button.
TEST(ShowPsi, ChoosingTheShownBandChangesNothing) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(
      run.path(),
      "menu 151\nclick 516\nsnapshot a.png\nclick 540\nsnapshot b.png\nclick 541\nclick 541\n"
      "state c.json\nsnapshot c.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(twtest::read_png(run / "a.png").rgb, twtest::read_png(run / "b.png").rgb);
  Graphs g = load_graphs(run.path());
  EXPECT_EQ(state_pixels(g, twtest::read_png(run / "c.png"), 1), 0);
  expect_labels(twtest::read_state(run / "c.json"), kSecondBand);
}

}  // namespace
