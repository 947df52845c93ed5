// The main window and its menu as the window system's state shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

using nlohmann::json;
using twtest::read_state;

// The script's one command writes the state to start.json in the scratch folder; the test then
// compares the parsed file piece by piece with what a freshly started main window should show.
TEST(State, MainWindowWithTitleClassStylesAndMenu) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "state start.json\n");
  ASSERT_EQ(o.status, 0);
  json state = read_state(s / "start.json");
  // Stops unless there is exactly one window, since the lines below look only at element 0.
  ASSERT_EQ(state["windows"].size(), 1u) << state.dump(2);
  const json& w = state["windows"][0];
  EXPECT_EQ(w["title"], "vek-TESTS");
  EXPECT_EQ(w["class"], "twl");
  EXPECT_EQ(w["rect"], json({{"x", 0}, {"y", 0}, {"w", 1024}, {"h", 768}}));
  // JSON arrays compare in order, so the style names must also come in this sequence.
  EXPECT_EQ(w["style"], json({"visible", "caption", "sysmenu", "thickframe", "minimizebox",
                              "maximizebox", "hscroll"}));
  EXPECT_EQ(w["visible"], true);

  auto command = [](const char* text, int id) {
    return json({{"kind", "command"}, {"text", text}, {"id", id}});
  };
  json help = {
      {"kind", "popup"},
      {"text", "&Help"},
      {"entries", {command("Contents", 162), {{"kind", "separator"}}, command("About", 163)}}};
  json entries = {command("TryE", 141), command("ShowEandPsi", 151), command("ShownE", 161), help,
                  command("Quit", 100)};
  EXPECT_EQ(state["menu"]["entries"], entries);
  // The expected handle comes from the same run's log, so no fixed number is assumed.
  EXPECT_EQ(state["menu"]["handle"], traced_hmenum(o.log));
}

TEST(State, MainWindowIsDisabledWhileAViewRuns) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  // Id 161 is the menu's ShownE entry. The first state is taken while its dialog is open, the
  // second after the click on 600, when the dialog must be gone.
  twtest::Outcome o =
      twtest::run_script(s.path(), "menu 161\nstate during.json\nclick 600\nstate after.json\n");
  ASSERT_EQ(o.status, 0);
  json during = read_state(s / "during.json");
  json after = read_state(s / "after.json");
  EXPECT_EQ(during["windows"][0]["enabled"], false) << during["windows"].dump(2);
  EXPECT_EQ(during["dialog"]["caption"], "Show energy bands");
  EXPECT_EQ(after["windows"][0]["enabled"], true);
  EXPECT_EQ(after["dialog"], nullptr);
}

}  // namespace
}  // namespace shelltest
