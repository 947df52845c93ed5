#include "shell/platform/display/browser/browser_display.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "shell/platform/display/browser/page_bridge.h"
#include "shell/platform/display/user_input.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"

namespace platform::browser {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Box {
  std::string caption;
  std::string text;
};

class BrowserDisplay : public Display {
 public:
  bool wait_for_input() override {
    publish();
    for (;;) {
      const std::string text = next_action();
      const json j = json::parse(text, nullptr, false);
      const std::string verb = j.is_object() ? j.value("do", "") : "";
      InputError e = InputError::no_window;
      if (verb == "menu") e = input_menu(j.value("id", 0));
      if (verb == "click") e = input_click(j.value("id", 0));
      if (verb == "scroll")
        e = input_scroll(j.value("id", 0), j.value("code", 0), j.value("pos", 0));
      if (verb == "close")
        e = j.contains("window") ? input_close(j.value("window", 0)) : input_close();
      if (verb == "key") {
        const std::string k = j.value("key", "");
        e = input_key(k == "escape"    ? Key::escape
                      : k == "tab"     ? Key::tab
                      : k == "backtab" ? Key::backtab
                                       : Key::enter);
      }
      ++actions_;
      if (e == InputError::none) {
        pending_ack_ = actions_;
        fed_at_ = Clock::now();
        return true;
      }
      send_message(json{{"t", "ack"}, {"n", actions_}, {"refused", describe(e)}}.dump());
    }
  }

  void show_message_box(const std::string& caption, const std::string& text) override {
    box_ = Box{caption, text};
    publish_state(true);
    while (json::parse(next_action(), nullptr, false).value("do", "") != "ok") {
    }
    send_message(json{{"t", "ack"}, {"n", ++actions_}}.dump());
    box_.reset();
  }

  void program_ended(int status) override {
    ended_ = status;
    publish();
  }

 private:
  std::string next_action() {
    for (;;) {
      if (std::optional<std::string> text = take_action()) return *text;
      wait_for_page();
    }
  }

  void publish() {
    const Clock::time_point start = Clock::now();
    if (Surface* s = client_surface(main_window())) {
      // A fresh page gets the whole picture once.
      const Rect d = published_ ? s->damage() : Rect{0, 0, s->width(), s->height()};
      if (!d.empty()) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(d.w) * d.h * 4);
        std::uint8_t* out = rgba.data();
        for (int y = d.y; y < d.y + d.h; ++y) {
          const std::uint8_t* in = s->rgb() + (static_cast<std::size_t>(y) * s->width() + d.x) * 3;
          for (int x = 0; x < d.w; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
          }
        }
        send_pixels(d.x, d.y, d.w, d.h, rgba.data());
        s->clear_damage();
      }
    }
    publish_state(false);
    // The answer says how long the program worked on the action and how
    // long publishing what changed took.
    if (pending_ack_)
      send_message(json{{"t", "ack"},
                        {"n", *pending_ack_},
                        {"work_ms", ms_between(fed_at_, start)},
                        {"publish_ms", ms_between(start, Clock::now())}}
                       .dump());
    pending_ack_.reset();
  }

  void publish_state(bool always) {
    if (!always && published_ && version_ == window_state_version() && !ended_) return;
    published_ = true;
    version_ = window_state_version();
    json j = {{"t", "state"}, {"version", version_}, {"windows", window_state()}};
    j["msgbox"] = box_ ? json{{"caption", box_->caption}, {"text", box_->text}} : json(nullptr);
    j["ended"] = ended_ ? json(*ended_) : json(nullptr);
    send_message(j.dump(-1, ' ', false, json::error_handler_t::replace));
  }

  std::optional<Box> box_;
  std::optional<int> ended_;
  std::optional<unsigned long> pending_ack_;
  Clock::time_point fed_at_;
  unsigned long actions_ = 0;
  unsigned long version_ = 0;
  bool published_ = false;
};

}  // namespace

std::unique_ptr<Display> make_browser_display() {
  return std::make_unique<BrowserDisplay>();
}

}  // namespace platform::browser
