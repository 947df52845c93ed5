// The network side of the web display, in the shape of Boost.Beast's
// multi-client chat example: a listener, an HTTP session per connection that
// serves the page or hands over to a WebSocket session, and per WebSocket one
// outgoing queue with never more than one write in flight, and the messages
// read ahead of the program, dropped when the page goes. Each WebSocket is
// a page of the display core (a PageLink); the server is the core's event
// loop (a Transport). Who may see what is decided by the request guard; what
// is sent, by the core. Everything runs on the program's thread, only while
// the core turns the loop, so no handler runs while the program works.
//
// Boost is included in web_server.cpp alone (about 50 s to compile): keep
// this header free of it, and the policy out of that file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/platform/display/core/page_link.h"
#include "shell/platform/display/web/request_guard.h"

namespace platform::web {

class WebServer final : public display::Transport {
 public:
  // Listens on address:port (port 0: a free one); null, with what the user
  // should hear in `error`, when it cannot.
  static std::unique_ptr<WebServer> listen(const std::string& address, unsigned short port,
                                           std::string& error);
  ~WebServer() override;

  const std::string& address() const;  // as the system writes it
  unsigned short port() const;
  bool loopback() const;

  // Accepts connections from now on: every request passes `guard`, and every
  // WebSocket it admits is a page told to `pages`, which must outlive the
  // server. SIGTERM, SIGINT and SIGHUP are taken in the event loop and told
  // to `on_signal`, which starts an end that lasts at most `end_limit`; when
  // the loop does not turn soon after the signal, the process ends at once
  // (stop_signals.h). Connections are kept below the open-file limit (raised
  // to the hard limit); when there are too many, one that has not shown the
  // access token is closed (quiet_connections.h). The work of connections
  // that have not shown it waits while the pages' work is ready.
  void serve(RequestGuard guard, display::PageEvents& pages, std::function<void(int)> on_signal,
             std::chrono::seconds end_limit);

  display::Clock::time_point now() override;
  bool poll_one() override;
  bool run_one_until(display::Clock::time_point deadline) override;
  void stop_accepting() override;

  struct Impl;

 private:
  explicit WebServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::web
