#include "shell/platform/display/browser/browser_display.h"

#include <cstdio>

#include "shell/platform/display/browser/page_bridge.h"
#include "shell/platform/display/core/display_core.h"
#include "shell/platform/display/core/tile_encoding.h"

namespace platform::browser {

namespace {

using display::Clock;

// The core's transport and its one page, the page that holds the program.
// Messages reach the page at once, so the page is always ready for more;
// its actions wait in the page until the program takes them.
class PageInBrowser : public display::Transport, public display::PageLink {
 public:
  void attach(display::PageEvents& events) {
    events_ = &events;
    events.opened(*this);
  }

  Clock::time_point now() override { return Clock::now(); }

  bool poll_one() override {
    if (closing_ && !closed_) {
      closed_ = true;
      events_->closed(*this);
      return true;
    }
    if (closed_) return false;
    if (std::optional<std::string> action = take_action()) {
      events_->received(*this, *action, true);
      return true;
    }
    return false;
  }

  bool run_one_until(Clock::time_point deadline) override {
    if (poll_one()) return true;
    if (closed_) return false;
    const Clock::time_point start = now();
    if (deadline <= start) return true;
    wait_for_page(deadline == Clock::time_point::max()
                      ? -1.0
                      : std::chrono::duration<double, std::milli>(deadline - start).count());
    poll_one();
    return true;
  }

  void stop_accepting() override {}

  // Each message is handed to the page by a call of its own: nothing to
  // gain from a bundle within the page.
  void send(display::Batch batch) override {
    if (closing_) return;
    for (const display::Message& m : batch) send_to_page(*m.bytes, m.binary);
  }
  bool ready() const override { return true; }
  void close(display::CloseReason reason, const std::string& why) override {
    if (closing_) return;
    closing_ = true;
    if (reason != display::CloseReason::ended)
      std::fprintf(stderr, "tunwel: no longer taking actions from %s: %s\n", name().c_str(),
                   why.c_str());
  }
  const std::string& name() const override { return name_; }

 private:
  display::PageEvents* events_ = nullptr;
  bool closing_ = false;
  bool closed_ = false;
  std::string name_ = "the page";
};

class BrowserDisplay : public Display {
 public:
  BrowserDisplay() { page_.attach(core_); }

  bool wait_for_input() override { return core_.wait_for_input(); }
  void show_message_box(const std::string& caption, const std::string& text) override {
    core_.show_message_box(caption, text);
  }
  void program_ended(int status) override { core_.program_ended(status); }

 private:
  PageInBrowser page_;
  // The page paints raw pixels with putImageData: nothing to decode.
  display::DisplayCore core_{page_, display::rgba_tile_encoder()};
};

}  // namespace

std::unique_ptr<Display> make_browser_display() {
  return std::make_unique<BrowserDisplay>();
}

}  // namespace platform::browser
