// How each view ends: Finish always; Enter where the template has a default
// push button or Finish has the focus; never Escape or the close box. A view that ends leaves the
// program running with its menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"
#include "tests/views/view_checks.h"

namespace {

struct Ending {
  int menu;
  const char* caption;
  const char* action;
  bool ends;
};

TEST(ViewEnding, FinishAndTheDefaultButtonEndAViewEscapeAndTheCloseBoxDoNot) {
  const std::vector<Ending> cases = {
      {141, "Try Energy", "click 700", true},
      {141, "Try Energy", "key enter", true},
      {141, "Try Energy", "key escape", false},
      {141, "Try Energy", "close", false},
      {151, "Show psi and energy", "click 500", true},
      {151, "Show psi and energy", "key enter", false},
      // The arrow moves the focus from the band to Finish, which Enter presses.
      {151, "Show psi and energy", "click 541\nkey right\nkey enter", true},
      {151, "Show psi and energy", "key escape", false},
      {151, "Show psi and energy", "close", false},
      {161, "Show energy bands", "click 600", true},
      {161, "Show energy bands", "key enter", true},
      {161, "Show energy bands", "key escape", false},
  };
  for (const Ending& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + ": " + c.action);
    const twtest::Scratch run;
    twtest::write_shipped_run_file(run.path(), 1);
    twtest::ScriptOutcome r = twtest::run_script(
        run.path(), "menu " + std::to_string(c.menu) + "\n" + c.action + "\nstate s.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json s = twtest::read_state(run / "s.json");
    EXPECT_EQ(dialog_caption(s), c.ends ? "" : c.caption);
    EXPECT_FALSE(s["menu"].is_null());
    // Finish writes its own trace line (the two psi and band views share it).
    bool finish_line = r.log.find(c.menu == 141 ? "twldtrye: IDD_FINISHTRYE\n"
                                                : "vekd12: IDD_FINISHEY\n") != std::string::npos;
    EXPECT_EQ(finish_line, c.ends);
  }
}

// The command that a view leaves alone is traced from level 11 on only.
TEST(ViewEnding, AnIgnoredCommandIsTracedAboveLevelTen) {
  for (int menu : {141, 151, 161}) {
    for (int kprlv : {10, 11}) {
      SCOPED_TRACE("menu " + std::to_string(menu) + " at level " + std::to_string(kprlv));
      const twtest::Scratch run;
      twtest::write_shipped_run_file(run.path(), kprlv);
      twtest::ScriptOutcome r =
          twtest::run_script(run.path(), "menu " + std::to_string(menu) + "\nkey escape\n");
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(occurrences(r.log, "vekd00: after switch message \n") > 0, kprlv > 10);
    }
  }
}

TEST(ViewEnding, TheBandsViewHasNoCloseBox) {
  const twtest::Scratch run;
  twtest::write_shipped_run_file(run.path(), 0);
  twtest::ScriptOutcome r = twtest::run_script(run.path(), "menu 161\nstate s.json\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(twtest::read_state(run / "s.json")["dialog"]["close_box"].get<bool>());
}

}  // namespace
