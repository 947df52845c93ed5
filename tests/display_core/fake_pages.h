// The display core's world without sockets: pages whose links the test
// drives (a page that reads has each write finished as the loop turns; one
// that does not read keeps what was sent in flight), an event loop on a
// clock of its own with things that happen at given times (which, as a real
// one, waits for ever when nothing is to come), a main window
// to draw on, and a page-side painter of tile messages that mirrors
// web/tiles.js.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/display/core/display_core.h"
#include "shell/platform/gdi/surface.h"

namespace platform::display {

class FakeLoop;

class FakePage : public PageLink {
 public:
  explicit FakePage(std::string name) : name_(std::move(name)) {}

  void send(Batch batch) override;
  bool ready() const override { return !closing && in_flight.empty(); }
  void close(CloseReason reason, const std::string& text) override;
  const std::string& name() const override { return name_; }

  bool reads = true;  // its writes finish as the loop turns
  bool closing = false;
  std::optional<CloseReason> reason;
  std::string why;                 // the reason's words, as a transport writes them
  std::deque<Batch> in_flight;     // sent, not yet written
  std::vector<Message> delivered;  // written, in order
  std::vector<Batch> writes;       // the same, as the batches that carried them
  std::size_t most_in_flight = 0;  // bytes, at the most

  // What it was sent: binary tile messages and text messages.
  std::vector<std::string> tiles() const;
  std::vector<std::string> texts() const;
  std::vector<nlohmann::json> answers() const;  // the acks, read
  void forget() {
    delivered.clear();
    writes.clear();
  }

 private:
  std::string name_;
};

class FakeLoop : public Transport {
 public:
  Clock::time_point time{std::chrono::hours(1)};
  DisplayCore* core = nullptr;
  std::vector<FakePage*> pages;  // whose writes this loop finishes
  bool accepting = true;
  int turns = 0;
  // No work can ever come again (the transport is gone); until then a wait
  // with nothing to come and no deadline never ends, and fails the test.
  bool finished = false;
  bool waited_for_ever = false;

  // Something that happens `after` from now (zero: it waits already).
  void at(Clock::duration after, std::function<void()> event);
  // A page sends a message `after` from now.
  void message(FakePage& page, std::string text, Clock::duration after = {});

  Clock::time_point now() override { return time; }
  bool poll_one() override;
  bool run_one_until(Clock::time_point deadline) override;
  void stop_accepting() override { accepting = false; }

 private:
  bool write_one();
  std::vector<std::pair<Clock::time_point, std::function<void()>>> events_;
};

// The picture a page holds, painted from tile messages as the page paints
// them: the squares of the image at their tiles' places, cut at the edge.
class PageCanvas {
 public:
  PageCanvas(int width, int height) : surface_(width, height) {}
  void paint(const std::string& message);  // fails the test on a bad message
  const Surface& surface() const { return surface_; }

 private:
  Surface surface_;
};

// Whether two surfaces hold the same pixels; the first difference otherwise.
::testing::AssertionResult same_pixels(const Surface& expected, const Surface& actual);

// A fresh window system with a 1024x768 main window, a display core over a
// fake loop, and pages made on demand.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void make_core(std::unique_ptr<TileEncoder> encoder,
                 Clock::duration stall_limit = CoreOptions::default_stall_limit);

  FakePage& open_page(std::string name = "page");
  void close_page(FakePage& page);
  Surface& surface();
  // Draws a filled rectangle as the program would, with its damage.
  void fill(const Rect& r, COLORREF colour);
  // One round of the program: waits for input (publishing first), with a
  // key action waiting from `page` so that the wait returns.
  void program_round(FakePage& page);

  FakeLoop loop;
  std::unique_ptr<DisplayCore> core;
  std::vector<std::unique_ptr<FakePage>> pages;
  HWND main = 0;
};

}  // namespace platform::display
