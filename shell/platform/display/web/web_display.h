// The web display: the program in a browser. The display core (its rules)
// over the WebSocket server (web_server.h), which runs on the program's own
// thread, inside the core's waits, and serves the page built into the
// binary. See core/page_protocol.h for what travels over the socket.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "shell/platform/display/display.h"

namespace platform::display {
class DisplayCore;
}

namespace platform::web {

class WebServer;

struct WebOptions {
  std::string address = "127.0.0.1";  // a loopback address unless the user asks for another
  unsigned short port = 8765;         // 0: a free port
  bool open_browser = false;          // also open the page with xdg-open
  // How long a page may leave its link unwritten before it is closed (none:
  // the display core's own limit); shorter for tests.
  std::optional<std::chrono::seconds> stall_limit;
};

class WebDisplay : public Display {
 public:
  // Listens; null, with a message on stderr, when the server cannot start.
  // The page's address (and, for an address other than loopback, who can
  // drive the program) is printed when the program first needs a page: a
  // program that ends before, such as one whose trace log cannot be
  // created, sends nobody to a page that is gone.
  static std::unique_ptr<WebDisplay> start(const WebOptions& options);
  ~WebDisplay() override;

  const std::string& page_address() const { return page_address_; }

  bool wait_for_input() override;
  void show_message_box(const std::string& caption, const std::string& text) override;
  void program_ended(int status) override;

 private:
  WebDisplay(std::unique_ptr<WebServer> server, std::string page_address,
             const WebOptions& options);
  void announce();  // prints the address once, and opens the page if asked

  std::unique_ptr<WebServer> server_;
  std::unique_ptr<display::DisplayCore> core_;
  std::string page_address_;
  bool open_browser_;
  bool announced_ = false;
};

}  // namespace platform::web
