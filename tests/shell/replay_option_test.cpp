// tunwel --headless --replay FILE: a page's recording replayed by the real
// executable gives the log and picture of the same actions written as a
// script; a file that is no good recording is refused before the program
// starts, and the log of an earlier run stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

// A recording of the page's messages, each a tenth of a second after the one
// before.
std::string recording_of(const std::vector<std::string>& actions) {
  std::string text = R"({"version":1,"runFile":"","actions":[)";
  for (std::size_t i = 0; i < actions.size(); ++i)
    text += (i ? "," : "") + std::string(R"({"t":)") + std::to_string(100 * i) + R"(,"action":)" +
            actions[i] + "}";
  return text + "]}";
}

twtest::Outcome replay(const twtest::Scratch& dir, const std::vector<std::string>& before) {
  std::vector<std::string> args = before;
  for (const char* a : {"--replay", "r.json", "--dir", "."}) args.emplace_back(a);
  return twtest::run({twtest::program("tunwel"), args, dir.path()});
}

// A tour of Try energy and Show energy bands, with actions for windows and
// controls that do not exist on the way: those are passed over, as the page
// passes them over.
TEST(ReplayOption, GivesTheLogAndPictureOfTheSameActionsAsAScript) {
  const twtest::Scratch script_dir, replay_dir;
  twtest::write_shipped_run_file(script_dir.path(), 1);
  twtest::write_shipped_run_file(replay_dir.path(), 1);
  const twtest::ScriptOutcome scripted =
      twtest::run_script(script_dir.path(),
                         "menu 141\nscroll 72 thumbposition 300\nscroll 72 endscroll\nclick 414\n"
                         "click 700\nmenu 161\nscroll 70 thumbposition 640\nscroll 70 endscroll\n"
                         "snapshot end.png\n");
  ASSERT_EQ(scripted.status, 0) << scripted.err;

  replay_dir.write("r.json", recording_of({
                                 R"({"do":"close","window":999999})",
                                 R"({"do":"menu","id":141})",
                                 R"({"do":"scroll","id":72,"code":4,"pos":300})",
                                 R"({"do":"scroll","id":72,"code":8,"pos":0})",
                                 R"({"do":"click","id":4242})",
                                 R"({"do":"click","id":414})",
                                 R"({"do":"click","id":700})",
                                 R"({"do":"click","id":700})",
                                 R"({"do":"menu","id":161})",
                                 R"({"do":"scroll","id":70,"code":4,"pos":640})",
                                 R"({"do":"scroll","id":70,"code":8,"pos":0})",
                             }));
  replay_dir.write("snap.script", "snapshot end.png\n");
  const twtest::Outcome alone = replay(replay_dir, {"--headless"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(twtest::read_log(replay_dir.path()), scripted.log);

  const twtest::Outcome with_script = replay(replay_dir, {"--headless", "snap.script"});
  ASSERT_EQ(with_script.status, 0) << with_script.err;
  EXPECT_EQ(twtest::read_log(replay_dir.path()), scripted.log);
  EXPECT_EQ(replay_dir.read("end.png"), script_dir.read("end.png"));
}

TEST(ReplayOption, RefusesABadRecordingAndLeavesTheEarlierLog) {
  const twtest::Scratch dir;
  twtest::write_shipped_run_file(dir.path());
  const std::string earlier = "the log of an earlier run\n";
  const std::string good = recording_of({R"({"do":"menu","id":141})"});
  std::string huge = R"({"version":1,"runFile":"","actions":[)";
  while (huge.size() <= 10 * 1024 * 1024) huge += R"({"t":0,"action":{"do":"menu","id":141}},)";
  const std::pair<std::string, const char*> bad[] = {
      {good.substr(0, good.size() - 5), "the recording is not complete JSON"},
      {R"({"version":"1","runFile":"","actions":[]})", "the recording is not of version 1"},
      {R"({"version":1,"runFile":"","actions":[{"t":0,"action":{"do":"click","id":true}}]})",
       "action 1 of the recording is not an action of the program"},
      {R"({"version":1,"runFile":"","actions":[{"t":0,"action":"menu 141"}]})",
       "action 1 of the recording is not an action of the program"},
      {huge, "the recording is larger than 4 MB"},
  };
  for (const auto& [text, sentence] : bad) {
    dir.write("vek.out", earlier);
    dir.write("r.json", text);
    const twtest::Outcome o = replay(dir, {"--headless"});
    EXPECT_EQ(o.status, 2) << sentence;
    EXPECT_NE(o.err.find("r.json: " + std::string(sentence)), std::string::npos) << o.err;
    EXPECT_EQ(twtest::read_log(dir.path()), earlier) << sentence;
  }
  // A web option beside it is refused as beside --headless.
  const twtest::Outcome web = replay(dir, {"--port", "0"});
  EXPECT_EQ(web.status, 2);
  EXPECT_NE(web.err.find("not for --headless or --replay"), std::string::npos) << web.err;
}

}  // namespace
}  // namespace shelltest
