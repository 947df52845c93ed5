// The display core with fake pages: what each page is sent and when, pages
// at different speeds, a page that stalls, the grouping of waiting actions,
// every refusal, the message box and the end of the program.
#include "shell/platform/display/core/display_core.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/readings.h"
#include "shell/platform/window/window_table.h"
#include "tests/display_core/fake_pages.h"

namespace platform::display {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* kEnter = R"({"do":"key","key":"enter"})";

// The page's state after applying, in order, every state and patch it got.
json page_state(const FakePage& page) {
  json state;
  for (const std::string& t : page.texts()) {
    json m = json::parse(t);
    if (m["t"] == "state") state = m;
    if (m["t"] == "patch") state = state.patch(m["ops"]);
  }
  return state;
}

std::vector<std::string> refusals(const FakePage& page) {
  std::vector<std::string> out;
  for (const json& a : page.answers()) out.push_back(a.value("refused", ""));
  return out;
}

// The counts of pages a page was told, in order.
std::vector<int> page_counts(const FakePage& page) {
  std::vector<int> out;
  for (const std::string& t : page.texts())
    if (json m = json::parse(t); m["t"] == "pages") out.push_back(m["n"]);
  return out;
}

// A change of the window state: one more top-level window.
void add_window(const std::string& title) {
  CreateWindowExA(0, "coretest", title.c_str(), WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

std::size_t queued_messages() {
  return window_system().queue.size();
}

using Core = CoreTest;

TEST_F(Core, ANewPageGetsTheWholePictureAndStateThenWhatChanged) {
  fill(Rect{0, 0, 1024, 768}, RGB(0, 0, 80));
  FakePage& page = open_page();
  program_round(page);
  ASSERT_EQ(page.tiles().size(), 1u);
  ASSERT_EQ(page.texts().size(), 2u)
      << "the count of pages and the state (the action is answered with the next picture)";
  EXPECT_EQ(json::parse(page.texts()[1])["t"], "state");
  PageCanvas canvas(1024, 768);
  canvas.paint(page.tiles()[0]);
  EXPECT_TRUE(same_pixels(surface(), canvas.surface()));

  // One pixel changes: one tile goes, and no state (nothing else changed).
  page.forget();
  surface().set_pixel(100, 50, RGB(255, 255, 0));
  surface().add_damage(Rect{0, 0, 1024, 768});
  program_round(page);
  ASSERT_EQ(page.tiles().size(), 1u);
  const std::string m = page.tiles()[0];
  EXPECT_EQ(m[6], 1) << "one rectangle";
  const int tile = (50 / TilePicture::tile_size) * (1024 / TilePicture::tile_size) +
                   100 / TilePicture::tile_size;
  EXPECT_EQ(static_cast<std::uint8_t>(m[8]) | static_cast<std::uint8_t>(m[9]) << 8, tile);
  EXPECT_EQ(m[10], 1) << "of one tile across";
  EXPECT_EQ(m[12], 1) << "and down";
  canvas.paint(m);
  EXPECT_TRUE(same_pixels(surface(), canvas.surface()));
  ASSERT_EQ(page.answers().size(), 1u);
  EXPECT_EQ(page.texts().size(), 1u) << "the answer alone";

  // Damage where nothing changed sends nothing.
  page.forget();
  surface().add_damage(Rect{0, 0, 1024, 768});
  program_round(page);
  EXPECT_TRUE(page.tiles().empty());
}

// Drawing here and there over several publishes, with a second page coming
// in between: each page's picture, painted from its tiles alone, is the
// surface.
class TilesReassemble : public CoreTest,
                        public ::testing::WithParamInterface<
                            std::pair<const char*, std::unique_ptr<TileEncoder> (*)()>> {};

TEST_P(TilesReassemble, ToTheExactSurface) {
  make_core(GetParam().second());
  FakePage& first = open_page("first");
  PageCanvas first_canvas(1024, 768), second_canvas(1024, 768);
  FakePage* second = nullptr;
  // Each round draws one thing; the gradient has more colours than a palette.
  const std::vector<std::function<void()>> rounds = {
      [&] {
        fill(Rect{13, 7, 45, 3}, RGB(255, 0, 0));
      },
      [&] {
        for (int i = 0; i < 600; ++i)
          fill(Rect{200 + i % 300, 300 + i / 300, 1, 1}, RGB(i, 2 * i, 3 * i));
      },
      [&] {
        fill(Rect{1000, 740, 30, 30}, RGB(1, 2, 3));
      },
      [&] {  // rows of a few colours, many of them alike and many different
        for (int y = 0; y < 160; ++y)
          for (int x = 0; x < 64; ++x) {
            const int c = ((x / 3 + y / 8) ^ (y % 5 == 0 ? x : 0)) % 12;
            fill(Rect{400 + x, 100 + y, 1, 1}, RGB(20 * c, 255 - 20 * c, 7));
          }
      },
      [&] { second = &open_page("second"); },
      [&] {
        fill(Rect{0, 0, 1024, 1}, RGB(9, 9, 9));
      },
      [&] {
        fill(Rect{13, 7, 45, 3}, RGB(0, 0, 0));
      },
  };
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    SCOPED_TRACE(::testing::Message() << "round " << r);
    rounds[r]();
    first.forget();
    if (second) second->forget();
    program_round(first);
    for (const std::string& m : first.tiles()) first_canvas.paint(m);
    EXPECT_TRUE(same_pixels(surface(), first_canvas.surface()));
    if (second) {
      for (const std::string& m : second->tiles()) second_canvas.paint(m);
      EXPECT_TRUE(same_pixels(surface(), second_canvas.surface()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, TilesReassemble,
                         ::testing::Values(std::pair{"palette", &palette_tile_encoder},
                                           std::pair{"rgba", &rgba_tile_encoder}),
                         [](const auto& p) { return std::string(p.param.first); });

TEST_F(Core, APageThatFallsBehindGetsOnlyTheLatestPictureWhenItResumes) {
  FakePage& fast = open_page("fast");
  FakePage& slow = open_page("slow");
  while (loop.poll_one()) {  // the count of pages
  }
  slow.forget();
  slow.reads = false;
  program_round(fast);
  const std::size_t first_batch = slow.most_in_flight;
  for (int i = 0; i < 6; ++i) {
    fill(Rect{i * 100, 200, 40, 40}, RGB(50 * i, 255, 0));
    add_window("title " + std::to_string(i));
    program_round(fast);
  }
  EXPECT_EQ(fast.tiles().size(), 7u) << "the whole picture, then one message a publish";
  EXPECT_TRUE(slow.delivered.empty());
  EXPECT_EQ(slow.most_in_flight, first_batch) << "nothing queued behind what is in flight";

  slow.reads = true;
  while (loop.poll_one()) {
  }
  ASSERT_EQ(slow.tiles().size(), 2u) << "what it had in flight, then one message";
  PageCanvas canvas(1024, 768);
  for (const std::string& m : slow.tiles()) canvas.paint(m);
  EXPECT_TRUE(same_pixels(surface(), canvas.surface()));
  EXPECT_EQ(page_state(slow), page_state(fast)) << "one patch brings it up to date";
  EXPECT_EQ(page_state(slow)["windows"]["windows"].back()["title"], "title 5");
}

TEST_F(Core, APageWhoseWritesStallFor30SecondsIsClosed) {
  FakePage& stuck = open_page("stuck");
  FakePage& resumes = open_page("resumes");
  stuck.reads = resumes.reads = false;
  const Clock::time_point start = loop.time;
  loop.at(29s, [&] { resumes.reads = true; });
  loop.message(resumes, kEnter, 31s);
  ASSERT_TRUE(core->wait_for_input());
  EXPECT_EQ(stuck.reason, CloseReason::stalled);
  EXPECT_EQ(resumes.reason, std::nullopt);
  EXPECT_GE(loop.time - start, CoreOptions::default_stall_limit);
  close_page(stuck);  // its transport says so once the connection is gone
  EXPECT_EQ(core->page_count(), 1u);
}

// The pages are looked at for stalls only when one could have stalled: a
// page that stops reading long after the others began writing is closed at
// its own limit, neither before nor never.
TEST_F(Core, APageThatStallsLaterIsClosedAtItsOwnLimit) {
  FakePage& reader = open_page("reader");
  FakePage* late = nullptr;
  loop.at(10s, [&] {
    late = &open_page("late");
    late->reads = false;
  });
  const Clock::duration limit = CoreOptions::default_stall_limit;
  loop.at(10s + limit - 1ms, [&] { EXPECT_EQ(late->reason, std::nullopt) << "not before"; });
  loop.at(10s + limit + 1ms, [&] { EXPECT_EQ(late->reason, CloseReason::stalled) << "at"; });
  loop.message(reader, kEnter, 10s + limit + 1s);
  ASSERT_TRUE(core->wait_for_input());
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->reason, CloseReason::stalled);
  EXPECT_EQ(reader.reason, std::nullopt);
  close_page(*late);
}

TEST_F(Core, TheStallLimitIsTheCoresToChoose) {
  for (const Clock::duration limit : {Clock::duration(2s), CoreOptions::default_stall_limit}) {
    make_core(rgba_tile_encoder(), limit);
    FakePage& stuck = open_page("stuck");
    stuck.reads = false;
    FakePage& reader = open_page("reader");
    loop.at(limit - 1ms, [&] { EXPECT_EQ(stuck.reason, std::nullopt) << "not before the limit"; });
    loop.message(reader, kEnter, limit + 1s);
    ASSERT_TRUE(core->wait_for_input());
    EXPECT_EQ(stuck.reason, CloseReason::stalled);
    EXPECT_EQ(stuck.why,
              "nothing could be written to it for " +
                  std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count()) + " s");
    close_page(stuck);
    close_page(reader);
  }
}

TEST_F(Core, ActionsAlreadyWaitingReachTheProgramBeforeThePictureForAtMost40ms) {
  FakePage& page = open_page();
  program_round(page);
  page.forget();
  const Clock::time_point published = loop.time;
  // Three actions wait when the program asks again, soon after publishing.
  for (int i = 0; i < 3; ++i) loop.message(page, kEnter);
  for (int i = 0; i < 3; ++i) {
    fill(Rect{10 * i, 0, 5, 5}, RGB(255, 255, 255));
    loop.time += 5ms;  // the program's work
    ASSERT_TRUE(core->wait_for_input());
    EXPECT_TRUE(page.delivered.empty()) << "no picture between them";
  }
  EXPECT_EQ(queued_messages(), 4u) << "each reached the program";
  // Nothing waits: the picture shows all three, and every answer follows it.
  loop.message(page, kEnter, 1ms);
  ASSERT_TRUE(core->wait_for_input());
  ASSERT_EQ(page.delivered.size(), 5u);
  EXPECT_TRUE(page.delivered[0].binary);
  std::vector<unsigned long> answered;
  for (const json& a : page.answers()) answered.push_back(a["n"]);
  EXPECT_EQ(answered, (std::vector<unsigned long>{1, 2, 3, 4}));
  EXPECT_LT(loop.time - published, DisplayCore::coalesce_window);

  // Actions that keep waiting hold the picture back no longer than 40 ms.
  page.forget();
  for (int i = 0; i < 20; ++i) loop.message(page, kEnter, i * 4ms);
  std::vector<Clock::duration> published_at;
  const Clock::time_point t0 = loop.time;
  for (int i = 0; i < 20; ++i) {
    const std::size_t before = page.tiles().size();
    fill(Rect{0, 100 + i, 5, 1}, RGB(255, 0, i));
    loop.time += 5ms;
    ASSERT_TRUE(core->wait_for_input());
    if (page.tiles().size() > before) published_at.push_back(loop.time - t0);
  }
  ASSERT_GE(published_at.size(), 2u);
  for (std::size_t i = 1; i < published_at.size(); ++i)
    EXPECT_LE(published_at[i] - published_at[i - 1], DisplayCore::coalesce_window + 5ms);
}

TEST_F(Core, OtherWorkThatAlwaysWaitsDoesNotHoldThePictureBack) {
  FakePage& page = open_page();
  program_round(page);
  // A client that requests a file again as soon as it has it: there is
  // always a piece of work ready, each taking 50 us.
  std::function<void()> request = [&] {
    loop.time += 50us;
    loop.at({}, request);
  };
  loop.at({}, request);
  page.forget();
  const Clock::time_point moved = loop.time;
  loop.message(page, kEnter);  // the drag's last move, soon after a picture
  ASSERT_TRUE(core->wait_for_input());
  fill(Rect{0, 0, 5, 5}, RGB(255, 255, 255));
  loop.time += 2ms;                // the program's work
  loop.message(page, kEnter, 1s);  // the next action comes much later
  ASSERT_TRUE(core->wait_for_input());
  ASSERT_FALSE(page.tiles().empty());
  // The move's answer says how long it waited for its picture: the
  // program's 2 ms and a little of the other work, within one frame.
  const std::vector<json> answers = page.answers();
  ASSERT_FALSE(answers.empty());
  EXPECT_LT(answers.back()["work_ms"].get<double>(), 1000.0 / 60);
  EXPECT_GE(answers.back()["work_ms"].get<double>(), 2.0);
  EXPECT_LT(loop.time - moved, 1s + 1000ms / 60) << "and the wait ended at the next action";
}

TEST_F(Core, RefusedActionsAreAnsweredAtOnceAndChangeNothing) {
  FakePage& page = open_page("127.0.0.1:4242");
  program_round(page);
  const std::size_t queued = queued_messages();
  page.forget();
  struct Case {
    const char* action;
    const char* refused;
  } cases[] = {
      {R"({"do":"menu","id":999})", "the command is not an item of the main window's menu"},
      {R"({"do":"click","id":1})", "no window can take the action"},
      {R"({"do":"scroll","id":70,"code":5,"pos":1})", "no window can take the action"},
      {R"({"do":"close","window":77})", "no window can take the action"},
      // 0 is no window: the main window, the active one, stays open.
      {R"({"do":"close","window":0})", "no window can take the action"},
      {R"({"do":"ok"})", "no message box is shown"},
      {R"({"do":"readings","command":"check"})", "nothing takes readings commands"},
  };
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) core->received(page, c.action, true);
  const std::string err = ::testing::internal::GetCapturedStderr();
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.refused);
  while (loop.poll_one()) {
  }
  EXPECT_EQ(refusals(page), expected);
  EXPECT_TRUE(page.tiles().empty());
  EXPECT_EQ(queued_messages(), queued);
  EXPECT_NE(err.find("web: refused an action from 127.0.0.1:4242: no message box is shown\n"),
            std::string::npos)
      << err;
}

// A page can send refused actions without end: so many lines a period tell
// of them, and how many were left out is told before the next line of a
// later period, or at the end.
TEST_F(Core, LinesAboutRefusedActionsAreRationed) {
  FakePage& page = open_page("127.0.0.1:4242");
  const std::string line = "web: refused an action from 127.0.0.1:4242: no message box is shown\n";
  const auto refuse = [&](int n) {
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < n; ++i) core->received(page, R"({"do":"ok"})", true);
  };
  refuse(1000);
  std::string err = ::testing::internal::GetCapturedStderr();
  std::string expected;
  for (unsigned i = 0; i < lines_per_period; ++i) expected += line;
  EXPECT_EQ(err, expected);
  while (loop.poll_one()) {
  }
  EXPECT_EQ(refusals(page).size(), 1000u) << "each is still answered";

  loop.time += log_period;
  refuse(1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "web: 968 more lines about refused actions were left out\n" + line);
  refuse(lines_per_period + 9);
  core->program_ended(0);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.ends_with(line + "web: 10 more lines about refused actions were left out\n"))
      << err;
}

TEST_F(Core, WhatIsNotAnActionClosesThePageThatSentIt) {
  struct Case {
    const char* what;
    std::string message;
    bool text;
  } cases[] = {
      {"not JSON", "{\"do\":", true},
      {"an unknown action", R"({"do":"format"})", true},
      {"a binary message", kEnter, false},
  };
  FakePage& other = open_page("other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePage& page = open_page(c.what);
    core->received(page, c.message, c.text);
    EXPECT_EQ(page.reason, CloseReason::malformed);
    core->received(page, kEnter, true);  // after closing: ignored
    while (loop.poll_one()) {
    }
    EXPECT_TRUE(page.answers().empty());
    close_page(page);
  }
  EXPECT_EQ(other.reason, std::nullopt);
  EXPECT_EQ(core->page_count(), 1u);
}

TEST_F(Core, APageThatLeavesTooManyAnswersUnreadIsClosed) {
  FakePage& page = open_page();
  while (loop.poll_one()) {  // the count of pages
  }
  page.reads = false;
  ::testing::internal::CaptureStderr();                                 // a line for each refusal
  for (std::size_t i = 0; i <= DisplayCore::max_unread_answers; ++i) {  // one in flight
    core->received(page, R"({"do":"ok"})", true);
    ASSERT_FALSE(page.reason) << i;
  }
  core->received(page, R"({"do":"ok"})", true);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(page.reason, CloseReason::behind);
}

TEST_F(Core, TheMessageBoxTakesOnlyItsOk) {
  FakePage& page = open_page();
  program_round(page);
  loop.message(page, kEnter, 1ms);
  loop.message(page, R"({"do":"ok"})", 2ms);
  core->show_message_box("TUNWEL Error", "Something failed");
  while (loop.poll_one()) {
  }
  EXPECT_EQ(refusals(page), (std::vector<std::string>{"", "a message box is shown", ""}));
  const json shown = page_state(page);
  EXPECT_EQ(shown["msgbox"], (json{{"caption", "TUNWEL Error"}, {"text", "Something failed"}}));
  // Once it is dismissed, the next picture's state has no box.
  program_round(page);
  EXPECT_EQ(page_state(page)["msgbox"], nullptr);
}

TEST_F(Core, TheEndIsToldToEveryPageThenTheyAreClosed) {
  FakePage& reads = open_page("reads");
  FakePage& never = open_page("never");
  never.reads = false;
  program_round(reads);
  loop.message(reads, kEnter, 100ms);
  const Clock::time_point start = loop.time;
  core->program_ended(3);
  EXPECT_LE(loop.time - start, DisplayCore::end_grace) << "a page that reads nothing holds no one";
  EXPECT_FALSE(loop.accepting);
  EXPECT_EQ(page_state(reads)["ended"], 3);
  EXPECT_EQ(refusals(reads).back(), "the program has ended");
  EXPECT_EQ(reads.reason, CloseReason::ended);
  EXPECT_EQ(never.reason, CloseReason::ended);
}

TEST_F(Core, ASignalEndsTheWaitsAndIsToldAsTheProgramStopped) {
  FakePage& page = open_page();
  program_round(page);
  loop.at(10ms, [&] { core->stop(15); });
  EXPECT_FALSE(core->wait_for_input()) << "no input comes any more";
  core->program_ended(0);
  EXPECT_EQ(page_state(page)["ended"], 143);
  EXPECT_EQ(page_state(page)["stopped"], 15);
  EXPECT_EQ(page.reason, CloseReason::ended);
}

TEST_F(Core, ASignalEndsAMessageBoxThatNoOneAnswers) {
  FakePage& page = open_page();
  loop.at(10ms, [&] { core->stop(1); });
  core->show_message_box("TUNWEL Error", "Something failed");
  core->program_ended(0);
  EXPECT_EQ(page_state(page)["ended"], 129);
}

// The real loop blocks while nothing comes: only the stop ends a message
// box's wait, at once, however late the page's answer would be.
TEST_F(Core, ASignalDuringAMessageBoxEndsItsWaitAtOnce) {
  FakePage& page = open_page();
  program_round(page);
  const Clock::time_point start = loop.time;
  loop.at(10ms, [&] { core->stop(15); });
  loop.message(page, R"({"do":"ok"})", 5s);
  core->show_message_box("TUNWEL Error", "Something failed");
  EXPECT_EQ(core->stopped_by(), 15) << "the box waited for the stop";
  EXPECT_LT(loop.time - start, 1s) << "and no longer";
  EXPECT_FALSE(loop.waited_for_ever);
  core->program_ended(0);
  EXPECT_EQ(page_state(page)["ended"], 143);
}

TEST_F(Core, APageThatGoesTakesItsWaitingAnswersWithIt) {
  FakePage& stays = open_page("stays");
  FakePage& goes = open_page("goes");
  program_round(stays);
  core->received(goes, kEnter, true);  // taken; answered at the next picture
  close_page(goes);
  stays.forget();
  program_round(stays);
  EXPECT_EQ(stays.answers().size(), 1u);
  EXPECT_EQ(core->page_count(), 1u);
}

TEST_F(Core, TheStateGoesWholeOnceThenAsPatches) {
  FakePage& page = open_page();
  program_round(page);
  for (const char* title : {"one", "two"}) {
    add_window(title);
    program_round(page);
    const json last = json::parse(page.texts()[page.texts().size() - 2]);
    EXPECT_EQ(last["t"], "patch");
    EXPECT_EQ(last["ops"].size(), 2u) << "the version and the window: " << last;
    EXPECT_EQ(page_state(page), state_message(std::nullopt, std::nullopt));
  }
}

// The readings a page holds, from the parts it got, and how many readings
// messages carried each part.
struct PageReadings {
  json readings = json::object();
  std::map<std::string, int> messages;
};

PageReadings page_readings(const FakePage& page) {
  PageReadings r;
  for (const std::string& t : page.texts())
    if (json m = json::parse(t); m["t"] == "readings") {
      r.readings[m["part"].get<std::string>()] = m["value"];
      ++r.messages[m["part"]];
    }
  return r;
}

int states_and_patches(const FakePage& page) {
  int n = 0;
  for (const std::string& t : page.texts())
    if (json m = json::parse(t); m["t"] == "state" || m["t"] == "patch") ++n;
  return n;
}

json view_at(double xwid) {
  return json{{"xwid", xwid}};
}

// Readings with a large part that stays (a chart) and a small one that
// moves: each page gets the large part once and each change once (a page
// that fell behind, the latest), outside the state, as the program wrote
// them; and the program makes them once per publish, however many
// messages it handled before.
TEST_F(Core, ReadingsGoToEveryPageOncePerChange) {
  json fan = json::array();
  for (int i = 0; i < 2000; ++i) fan.push_back(i * 0.001);
  const std::string chart = fan.dump();
  static double xwid;
  static int made;
  xwid = 0.05;
  made = 0;
  PublishReadings("fan", chart.c_str());
  SetReadingsPublisher([] {
    ++made;
    PublishReadings("view", view_at(xwid).dump().c_str());
  });
  FakePage& fast = open_page("fast");
  FakePage& slow = open_page("slow");
  program_round(fast);
  slow.reads = false;
  const int made_before = made;
  for (double x : {0.06, 0.07, 0.08}) {
    xwid = x;
    program_round(fast);
    program_round(fast);  // no change: nothing about the readings
  }
  EXPECT_EQ(made - made_before, 6) << "once a publish";
  slow.reads = true;
  program_round(fast);
  for (FakePage* page : {&fast, &slow}) {
    SCOPED_TRACE(page->name());
    const PageReadings r = page_readings(*page);
    EXPECT_EQ(r.readings, (json{{"fan", fan}, {"view", view_at(0.08)}}));
    EXPECT_EQ(r.messages.at("fan"), 1) << "the chart once";
    EXPECT_EQ(r.messages.at("view"), page == &fast ? 4 : 3)
        << "the first, then each change (for the page that fell behind, the one in flight "
           "when it stopped reading, then the latest)";
    EXPECT_EQ(states_and_patches(*page), 1) << "the window state did not change";
    int with_chart = 0;
    for (const std::string& t : page->texts()) with_chart += t.find(chart) != std::string::npos;
    EXPECT_EQ(with_chart, 1) << "the chart's text as published";
  }
}

// Everything one publish brings a page goes in one write, in the order a
// page takes it: the picture, then the state, the readings, the answers.
TEST_F(Core, APublishIsOneWriteToEachPage) {
  static double xwid;
  xwid = 0.05;
  SetReadingsPublisher([] { PublishReadings("view", view_at(xwid).dump().c_str()); });
  FakePage& one = open_page("one");
  FakePage& two = open_page("two");
  program_round(one);
  for (FakePage* page : {&one, &two}) page->forget();
  fill(Rect{0, 0, 40, 40}, RGB(9, 99, 199));
  add_window("another");
  xwid = 0.06;
  program_round(one);  // publishes, answering the action of the round before
  const std::vector<std::string> changes{"tiles", "patch", "readings"};
  std::vector<std::string> answered = changes;
  answered.push_back("ack");
  for (const auto& [page, expected] : {std::pair{&one, answered}, std::pair{&two, changes}}) {
    SCOPED_TRACE(page->name());
    ASSERT_EQ(page->writes.size(), 1u);
    std::vector<std::string> kinds;
    for (const Message& m : page->writes[0])
      kinds.push_back(m.binary ? "tiles" : json::parse(*m.bytes)["t"].get<std::string>());
    EXPECT_EQ(kinds, expected);
  }
}

std::vector<std::string> commands_taken;

int takes_check(const char* command) {
  commands_taken.emplace_back(command);
  return std::string_view(command) == "check";
}

// The answer to the page's nth action, if it came: "" when it was taken.
std::optional<std::string> answer_to(const FakePage& page, unsigned long n) {
  for (const json& a : page.answers())
    if (a["n"] == n) return a.value("refused", "");
  return std::nullopt;
}

TEST_F(Core, ReadingsCommandsGoToTheirProcedureAndAreAnsweredAsAnyAction) {
  SetReadingsProc(takes_check);
  commands_taken.clear();
  FakePage& page = open_page();
  program_round(page);  // action 1
  ::testing::internal::CaptureStderr();
  core->received(page, R"({"do":"readings","command":"clear everything"})", true);
  core->received(page, R"({"do":"readings","command":"check"})", true);
  ::testing::internal::GetCapturedStderr();
  while (loop.poll_one()) {
  }
  EXPECT_EQ(commands_taken, (std::vector<std::string>{"clear everything", "check"}));
  EXPECT_EQ(answer_to(page, 2), "the readings take no such command") << "refused at once";
  EXPECT_EQ(answer_to(page, 3), std::nullopt) << "taken: answered with the next picture";
  program_round(page);
  EXPECT_EQ(answer_to(page, 3), "");
}

TEST_F(Core, EveryPageHearsHowManyPagesThereAre) {
  FakePage& first = open_page("first");
  EXPECT_EQ(page_counts(first), std::vector<int>{}) << "sent, not yet written";
  while (loop.poll_one()) {
  }
  EXPECT_EQ(page_counts(first), std::vector<int>{1});
  FakePage& second = open_page("second");
  FakePage& third = open_page("third");
  third.reads = false;
  while (loop.poll_one()) {
  }
  EXPECT_EQ(page_counts(first), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(page_counts(second), (std::vector<int>{2, 3}));
  close_page(second);
  core->received(first, "not an action", true);  // the core closes it
  while (loop.poll_one()) {
  }
  EXPECT_EQ(page_counts(first), (std::vector<int>{1, 2, 3, 2})) << "then it is closing";
  third.reads = true;
  while (loop.poll_one()) {
  }
  EXPECT_EQ(page_counts(third), (std::vector<int>{3, 1})) << "then the latest, once it reads";
  close_page(first);  // its transport says so once the connection is gone
  FakePage& fourth = open_page("fourth");
  while (loop.poll_one()) {
  }
  EXPECT_EQ(page_counts(fourth), std::vector<int>{2}) << "a page closing is counted out once";
  EXPECT_EQ(page_counts(third), (std::vector<int>{3, 1, 2}));
}

}  // namespace
}  // namespace platform::display
