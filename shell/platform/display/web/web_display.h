// The web display: the program in a browser. An HTTP + WebSocket server runs
// on the program's own thread, inside wait_for_input, and serves the page
// built into the binary. See web_protocol.h for what travels over the socket.
#pragma once

#include <memory>
#include <string>

#include "shell/platform/display/display.h"

namespace platform::web {

struct WebOptions {
  std::string address = "127.0.0.1";  // a loopback address unless the user asks for another
  unsigned short port = 8765;         // 0: a free port
  bool open_browser = false;          // also open the page with xdg-open
};

class WebDisplay : public Display {
 public:
  // Listens and prints the page's address (and, for an address other than
  // loopback, who can drive the program). null, with a message on stderr,
  // when the server cannot start.
  static std::unique_ptr<WebDisplay> start(const WebOptions& options);
  ~WebDisplay() override;

  const std::string& page_address() const;

  bool wait_for_input() override;
  void show_message_box(const std::string& caption, const std::string& text) override;
  void program_ended(int status) override;

  struct Server;  // the Boost.Beast side, kept out of this header

 private:
  explicit WebDisplay(std::unique_ptr<Server> server);
  std::unique_ptr<Server> server_;
};

}  // namespace platform::web
