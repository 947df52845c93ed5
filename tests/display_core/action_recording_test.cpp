// The program's recording: every action the display core took, from every
// page, in the order taken; each written as the page's message that names
// it; cut, and said to be, at 4 MB.
#include "shell/platform/display/core/action_recording.h"

#include <gtest/gtest.h>

#include "tests/display_core/fake_pages.h"

namespace platform::display {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

json recording_sent_to(const FakePage& page) {
  for (const std::string& t : page.texts())
    if (json m = json::parse(t); m["t"] == "recording") return m;
  return nullptr;
}

using Recording = CoreTest;

TEST_F(Recording, HoldsTheActionsTakenFromEveryPageInOrder) {
  FakePage& a = open_page("a");
  FakePage& b = open_page("b");
  program_round(a);
  loop.message(b, R"({"do":"menu","id":999})", 1ms);  // refused: not in it
  program_round(b);
  loop.message(a, R"({"do":"recording"})");
  while (loop.poll_one()) {
  }
  const json r = recording_sent_to(a);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["version"], 1);
  EXPECT_TRUE(r["runFile"].is_string());
  EXPECT_EQ(r["full"], false);
  ASSERT_EQ(r["actions"].size(), 2u) << r.dump();
  for (const json& entry : r["actions"])
    EXPECT_EQ(entry["action"], json::parse(R"({"do":"key","key":"enter"})"));
  EXPECT_GE(r["actions"][0]["t"].get<double>(), 50);
  EXPECT_GT(r["actions"][1]["t"].get<double>(), r["actions"][0]["t"].get<double>());
  EXPECT_TRUE(recording_sent_to(b).is_null()) << "only the page that asked";
  EXPECT_EQ(a.answers().back().value("refused", ""), "");
}

// A page that asks again before its recording could be sent is refused: a
// page that does not read holds one recording at the most.
TEST_F(Recording, APageHoldsOneRecordingAtATime) {
  FakePage& slow = open_page("slow");
  slow.reads = false;
  while (loop.poll_one()) {
  }
  for (int i = 0; i < 3; ++i) loop.message(slow, R"({"do":"recording"})");
  while (loop.poll_one()) {
  }
  slow.reads = true;
  while (loop.poll_one()) {
  }
  std::vector<std::string> refused;
  for (const json& a : slow.answers()) refused.push_back(a.value("refused", ""));
  EXPECT_EQ(refused, (std::vector<std::string>{"", "the recording asked for before is not sent yet",
                                               "the recording asked for before is not sent yet"}));
  EXPECT_TRUE(recording_sent_to(slow).is_object());
  loop.message(slow, R"({"do":"recording"})");
  while (loop.poll_one()) {
  }
  EXPECT_EQ(slow.answers().back().value("refused", ""), "") << "once sent, it may ask again";
}

TEST(ActionRecordingText, EachActionIsWrittenAsThePagesMessageThatNamesIt) {
  const char* messages[] = {
      R"({"do":"menu","id":141})",
      R"({"do":"click","id":700})",
      R"({"do":"scroll","id":70,"code":4,"pos":120})",
      R"({"do":"key","key":"backtab"})",
      R"({"do":"key","key":"left"})",
      R"({"do":"close","window":3})",
      R"({"do":"close"})",
      R"({"do":"ok"})",
      R"({"do":"readings","command":"clear-log"})",
  };
  for (const char* m : messages) {
    const std::optional<Action> a = action_from(json::parse(m));
    ASSERT_TRUE(a) << m;
    EXPECT_EQ(action_json(*a), json::parse(m));
  }
  // A scroll without its position is written with the 0 it was read as.
  EXPECT_EQ(action_json(*action_from(json::parse(R"({"do":"scroll","id":70,"code":8})"))),
            json::parse(R"({"do":"scroll","id":70,"code":8,"pos":0})"));
}

TEST(ActionRecordingText, StopsGrowingAt4MBAndSaysSo) {
  ActionRecording r(std::string("a run file\n\xff\n", 13));
  const Action click = *action_from(json::parse(R"({"do":"click","id":700})"));
  for (int i = 0; i < 200000; ++i) r.note(i, click);
  const std::string text = r.message();
  EXPECT_LE(text.size(), 4u * 1024 * 1024);
  EXPECT_GT(text.size(), 4u * 1024 * 1024 - 200) << "full";
  const json m = json::parse(text);
  EXPECT_EQ(m["full"], true);
  EXPECT_EQ(m["runFile"], "a run file\n\xef\xbf\xbd\n") << "a byte that is no UTF-8 replaced";

  // A run file too large for a recording leaves no room for an action.
  ActionRecording huge(std::string(ActionRecording::largest, 'x'));
  huge.note(0, click);
  EXPECT_EQ(json::parse(huge.message())["full"], true);
}

}  // namespace
}  // namespace platform::display
