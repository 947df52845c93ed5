// The listener, the HTTP sessions and the WebSocket sessions (see
// web_server.h). The io_context turns only when the display core asks.
#include "shell/platform/display/web/web_server.h"

#include <poll.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <string_view>

#include "shell/platform/display/core/line_budget.h"
#include "shell/platform/display/printable.h"
#include "shell/platform/display/web/descriptor_limit.h"
#include "shell/platform/display/web/page_files.h"
#include "shell/platform/display/web/stop_signals.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"

namespace platform::web {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr std::size_t max_message = 64 * 1024;       // a user action is a few dozen bytes
constexpr std::size_t max_read_ahead = 1024 * 1024;  // bytes of a page's actions not yet taken
constexpr int max_deferrals = 16;  // turns a page's action waits for what follows it
constexpr auto http_timeout = std::chrono::seconds(30);
constexpr auto accept_backoff = std::chrono::milliseconds(100);
constexpr std::size_t logged_path = 80;  // bytes of a refused request's path in its line
constexpr int send_buffer = 32 * 1024;   // the kernel doubles it
constexpr const char* content_security_policy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string_view view(beast::string_view s) {
  return {s.data(), s.size()};
}

// Errors that are the ordinary end of a connection, not worth a line.
bool expected_end(const beast::error_code& ec) {
  return ec == net::error::operation_aborted || ec == websocket::error::closed ||
         ec == http::error::end_of_stream || ec == net::error::eof ||
         ec == net::error::connection_reset || ec == beast::error::timeout;
}

std::string peer_name(tcp::socket& socket) {
  beast::error_code ec;
  tcp::endpoint ep = socket.remote_endpoint(ec);
  if (ec) return "?";
  return ep.address().to_string() + ":" + std::to_string(ep.port());
}

// For a line written once a period: how often it was left out before.
std::string times_before(unsigned long left_out) {
  return left_out ? " (and " + std::to_string(left_out) + " times in the period before)" : "";
}

// A connection the server counts, in the order they came: when there are
// too many, the oldest that has not shown the access token goes.
class Counted {
 public:
  virtual ~Counted() = default;
  virtual void drop() = 0;  // closes the socket at once
  bool trusted = false;     // it has shown the token, or is a page
  bool listed = false;
  std::list<Counted*>::iterator at;
};

}  // namespace

struct WebServer::Impl {
  // Before the io_context: the sessions that its handlers own still reach
  // them while they are destroyed with it.
  display::PageEvents* pages = nullptr;
  std::optional<RequestGuard> guard;
  std::string address;
  unsigned short port = 0;
  bool loopback = false;
  std::function<void(int)> on_signal;
  std::list<Counted*> connections;
  std::size_t max_connections = connection_cap(raise_descriptor_limit());
  // Anyone who can reach the server can make it write about connections.
  display::RationedLines lines{"requests and connections"};
  display::LineBudget accept_failures{1, display::log_period};
  display::LineBudget full{1, display::log_period};
  net::io_context io;
  tcp::acceptor acceptor{io};
  net::steady_timer backoff{io};
  net::posix::stream_descriptor signalled{io};  // the stop signals' pipe

  void accept();
  void on_accept(beast::error_code ec, tcp::socket socket);
  bool make_room();
  void enlist(Counted& c) {
    c.at = connections.insert(connections.end(), &c);
    c.listed = true;
  }
  void delist(Counted& c) {
    if (!c.listed) return;
    connections.erase(c.at);
    c.listed = false;
  }
  void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

void WebServer::Impl::note(const char* format, ...) {
  va_list args;
  va_start(args, format);
  lines.write(display::Clock::now(), format, args);
  va_end(args);
}

namespace {

bool peer_has_gone(tcp::socket& socket) {
  pollfd p{socket.native_handle(), POLLRDHUP, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

class SocketSession : public std::enable_shared_from_this<SocketSession>,
                      public display::PageLink,
                      public Counted {
 public:
  SocketSession(beast::tcp_stream&& stream, WebServer::Impl& server, std::string peer)
      : ws_(std::move(stream)), server_(server), peer_(std::move(peer)) {
    trusted = true;
    server_.enlist(*this);
  }
  ~SocketSession() override {
    server_.delist(*this);
    if (opened_) server_.pages->closed(*this);
  }

  void run(const http::request<http::string_body>& request) {
    // A small send buffer: a page that falls behind is noticed while little
    // waits for it in the kernel, so that what it gets next is the latest
    // picture rather than a backlog of old ones.
    beast::error_code unset;  // on failure, the system's size stays
    beast::get_lowest_layer(ws_).socket().set_option(
        net::socket_base::send_buffer_size(send_buffer), unset);
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(max_message);
    ws_.async_accept(request,
                     [self = shared_from_this()](beast::error_code ec) { self->on_accept(ec); });
  }

  void send(display::Message message) override {
    if (closing_) return;
    queue_.push_back(std::move(message));
    if (queue_.size() == 1) write_next();
  }

  bool ready() const override { return !closing_ && queue_.empty(); }

  void close(display::CloseReason reason, const std::string& why) override {
    if (closing_) return;
    closing_ = true;
    forget_unread();
    if (reason == display::CloseReason::ended) {
      ws_.async_close(websocket::close_code::going_away,
                      [self = shared_from_this()](beast::error_code) {});
      return;
    }
    server_.note("web: closing the connection from %s: %s\n", peer_.c_str(), why.c_str());
    if (reason == display::CloseReason::malformed) {
      ws_.async_close(websocket::close_code::policy_error,
                      [self = shared_from_this()](beast::error_code) {});
      return;
    }
    // Its writes do not progress, so a closing handshake would wait behind
    // them: drop the connection, and with it what is queued.
    drop();
  }

  const std::string& name() const override { return peer_; }

 private:
  void on_accept(beast::error_code ec) {
    if (ec) {
      if (!expected_end(ec))
        server_.note("web: WebSocket from %s failed: %s\n", peer_.c_str(), ec.message().c_str());
      return;
    }
    opened_ = true;
    server_.pages->opened(*this);
    read_next();
  }

  // Reading runs ahead of the program: a page's messages wait here until
  // nothing more has come from it, so that a close frame behind them is seen
  // before they are taken. Up to max_read_ahead; beyond, the network holds
  // the rest.
  void read_next() {
    reading_ = true;
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  void on_read(beast::error_code ec) {
    reading_ = false;
    if (ec) {
      // What a page sent before it went or closed is not taken: no one waits
      // for it.
      forget_unread();
      if (ec == websocket::error::message_too_big)
        server_.note("web: closed the connection from %s: message over %zu bytes\n", peer_.c_str(),
                     max_message);
      else if (!expected_end(ec))
        server_.note("web: connection from %s failed: %s\n", peer_.c_str(), ec.message().c_str());
      return;
    }
    if (closing_) return;
    ++reads_;
    unread_.push_back(Unread{beast::buffers_to_string(buffer_.data()), ws_.got_text()});
    unread_bytes_ += buffer_.size();
    buffer_.consume(buffer_.size());
    if (unread_bytes_ < max_read_ahead) read_next();
    // After the read has started: when its message is here already, it
    // completes first and this delivery gives way to the one it posts.
    post_delivery();
  }

  void post_delivery(int deferred = 0) {
    net::post(ws_.get_executor(), [self = shared_from_this(), reads = reads_, deferred] {
      self->deliver(reads, deferred);
    });
  }

  // Hands the oldest unread message to the core, unless another has been
  // read since this delivery was posted (that read posted the next one).
  // While the read under way has bytes to go on with, this waits for it a
  // few turns of the loop: they may hold a message, or a close frame. (A
  // read may also wait for a write, to a page that reads nothing.)
  void deliver(unsigned long reads, int deferred) {
    if (reads != reads_ || closing_ || unread_.empty()) return;
    tcp::socket& socket = beast::get_lowest_layer(ws_).socket();
    beast::error_code unknown;  // then as when nothing waits
    if (reading_ && deferred < max_deferrals && socket.available(unknown) > 0)
      return post_delivery(deferred + 1);
    // The connection may have ended behind what was read.
    if (peer_has_gone(socket)) {
      closing_ = true;
      return drop();
    }
    const Unread next = std::move(unread_.front());
    unread_.pop_front();
    unread_bytes_ -= next.message.size();
    server_.pages->received(*this, next.message, next.text);
    if (closing_) return;
    if (!reading_ && unread_bytes_ < max_read_ahead) read_next();
    if (!unread_.empty()) post_delivery();
  }

  void forget_unread() {
    unread_.clear();
    unread_bytes_ = 0;
  }

  void write_next() {
    const display::Message& next = queue_.front();
    ws_.binary(next.binary);
    ws_.async_write(
        net::buffer(*next.bytes),
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
  }

  void on_write(beast::error_code ec) {
    if (ec) {
      if (!expected_end(ec))
        server_.note("web: writing to %s failed: %s\n", peer_.c_str(), ec.message().c_str());
      closing_ = true;
      drop();
      return;
    }
    queue_.pop_front();
    if (!queue_.empty()) write_next();
    server_.pages->wrote(*this);
  }

  // Ends the connection at once; the handlers still pending end with an
  // error and release the session.
  void drop() override {
    forget_unread();
    queue_.erase(queue_.begin() + (queue_.empty() ? 0 : 1), queue_.end());
    beast::get_lowest_layer(ws_).close();
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  WebServer::Impl& server_;
  std::string peer_;
  std::deque<display::Message> queue_;  // the front one is being written
  struct Unread {
    std::string message;
    bool text;
  };
  std::deque<Unread> unread_;  // read, not yet given to the core
  std::size_t unread_bytes_ = 0;
  unsigned long reads_ = 0;  // messages read so far
  bool reading_ = false;
  bool opened_ = false;
  bool closing_ = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession>, public Counted {
 public:
  HttpSession(tcp::socket&& socket, WebServer::Impl& server)
      : stream_(std::move(socket)), server_(server), peer_(peer_name(stream_.socket())) {
    server_.enlist(*this);
  }
  ~HttpSession() override { server_.delist(*this); }

  void drop() override {
    server_.delist(*this);
    beast::error_code ec;
    stream_.socket().close(ec);
  }

  void read_next() {
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(0);  // only GET is served, so no request has a body
    stream_.expires_after(http_timeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
  }

 private:
  void on_read(beast::error_code ec) {
    if (ec) {
      if (!expected_end(ec))
        server_.note("web: bad request from %s: %s\n", peer_.c_str(), ec.message().c_str());
      stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
      return;
    }
    http::request<http::string_body> request = parser_->release();
    const std::string_view target = view(request.target());
    const std::string_view host = view(request[http::field::host]);
    if (request.count(http::field::host) > 1)
      return refuse(Verdict{400, std::string(target.substr(0, target.find('?'))),
                            "more than one Host header"},
                    request);
    if (websocket::is_upgrade(request)) {
      Verdict v = server_.guard->check_upgrade(target, host, view(request[http::field::origin]));
      if (!v.allowed()) return refuse(v, request);
      server_.delist(*this);
      stream_.expires_never();
      std::make_shared<SocketSession>(std::move(stream_), server_, peer_)->run(request);
      return;
    }
    Verdict v = server_.guard->check_request(view(request.method_string()), target, host);
    if (!v.allowed()) return refuse(v, request);
    if (v.token) trusted = true;
    if (v.path == "/picture.png") return serve_picture(request);
    const PageFile* file = find_page_file(v.path);
    if (!file) {
      v.status = 404;
      v.reason = "no such page";
      return refuse(v, request);
    }
    respond(http::status::ok, file->content_type, std::string(file->body), request.keep_alive());
  }

  void serve_picture(const http::request<http::string_body>& request) {
    const Surface* surface = client_surface(main_window());
    if (!surface) {
      return refuse(Verdict{404, "/picture.png", "no main window yet"}, request);
    }
    std::vector<std::uint8_t> png =
        encode_png(*surface, Rect{0, 0, surface->width(), surface->height()});
    respond(http::status::ok, "image/png", std::string(png.begin(), png.end()),
            request.keep_alive(), "attachment; filename=\"tunwel.png\"");
  }

  void refuse(const Verdict& v, const http::request<http::string_body>& request) {
    server_.note("web: refused %s %s from %s: %s (%d)\n",
                 printable(view(request.method_string()), logged_path).c_str(),
                 printable(v.path, logged_path).c_str(), peer_.c_str(), v.reason.c_str(), v.status);
    // An answer to HEAD has no body.
    std::string body = request.method() == http::verb::head ? "" : v.reason + "\n";
    respond(static_cast<http::status>(v.status), "text/plain; charset=utf-8", std::move(body),
            false);
  }

  void respond(http::status status, std::string_view type, std::string body, bool keep_alive,
               std::string_view disposition = {}) {
    auto res = std::make_shared<http::response<http::string_body>>(status, 11);
    res->set(http::field::content_type, beast::string_view(type.data(), type.size()));
    res->set(http::field::cache_control, "no-store");
    res->set("X-Content-Type-Options", "nosniff");
    res->set("Content-Security-Policy", content_security_policy);
    res->set("Referrer-Policy", "no-referrer");  // the address holds the token
    if (!disposition.empty())
      res->set(http::field::content_disposition,
               beast::string_view(disposition.data(), disposition.size()));
    res->body() = std::move(body);
    res->keep_alive(keep_alive);
    res->prepare_payload();
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                        self->on_write(ec, res->need_eof());
                      });
  }

  void on_write(beast::error_code ec, bool close) {
    if (ec) return;
    if (close) {
      stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
      return;
    }
    read_next();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  WebServer::Impl& server_;
  std::string peer_;
};

}  // namespace

void WebServer::Impl::accept() {
  acceptor.async_accept(
      [this](beast::error_code ec, tcp::socket socket) { on_accept(ec, std::move(socket)); });
}

void WebServer::Impl::on_accept(beast::error_code ec, tcp::socket socket) {
  if (ec == net::error::operation_aborted || !acceptor.is_open()) return;
  if (ec) {
    // Out of descriptors, most likely: free one, and wait a little rather
    // than try again at once.
    unsigned long left_out = 0;
    if (accept_failures.take(display::Clock::now(), left_out))
      std::fprintf(stderr, "web: accepting a connection failed: %s%s\n", ec.message().c_str(),
                   times_before(left_out).c_str());
    make_room();
    backoff.expires_after(accept_backoff);
    backoff.async_wait([this](beast::error_code waited) {
      if (!waited && acceptor.is_open()) accept();
    });
    return;
  }
  if (make_room()) {
    // Small messages, one per user action or change: send each at once.
    socket.set_option(tcp::no_delay(true), ec);
    std::make_shared<HttpSession>(std::move(socket), *this)->read_next();
  }
  accept();
}

// Keeps the connections below the cap: the oldest that has not shown the
// token goes. false when every one has: the new one is refused.
bool WebServer::Impl::make_room() {
  if (connections.size() < max_connections) return true;
  unsigned long left_out = 0;
  if (full.take(display::Clock::now(), left_out))
    std::fprintf(stderr,
                 "web: %zu connections open, the most kept: closing the oldest that have not "
                 "shown the access token%s\n",
                 connections.size(), times_before(left_out).c_str());
  for (Counted* c : connections)
    if (!c->trusted) {
      c->drop();
      return true;
    }
  return false;
}

WebServer::WebServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebServer::~WebServer() = default;

std::unique_ptr<WebServer> WebServer::listen(const std::string& address, unsigned short port,
                                             std::string& error) {
  beast::error_code ec;
  net::ip::address ip = net::ip::make_address(address, ec);
  if (ec) {
    error = "--listen " + address + " is not an IP address";
    return nullptr;
  }
  if (ip.is_unspecified()) {
    error = "--listen " + address +
            ": give the address the pages will use, such as this machine's address in the "
            "classroom network";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  tcp::endpoint endpoint(ip, port);
  impl->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl->acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) impl->acceptor.bind(endpoint, ec);
  if (!ec) impl->acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + address + " port " + std::to_string(port) + ": " + ec.message();
    return nullptr;
  }
  impl->address = ip.to_string();
  impl->port = impl->acceptor.local_endpoint(ec).port();
  impl->loopback = ip.is_loopback();
  return std::unique_ptr<WebServer>(new WebServer(std::move(impl)));
}

const std::string& WebServer::address() const {
  return impl_->address;
}

unsigned short WebServer::port() const {
  return impl_->port;
}

bool WebServer::loopback() const {
  return impl_->loopback;
}

void WebServer::serve(RequestGuard guard, display::PageEvents& pages,
                      std::function<void(int)> on_signal, std::chrono::seconds end_limit) {
  impl_->guard.emplace(std::move(guard));
  impl_->pages = &pages;
  impl_->on_signal = std::move(on_signal);
  if (const int fd = catch_stop_signals(); fd >= 0) {
    impl_->signalled.assign(fd);
    impl_->signalled.async_wait(net::posix::descriptor_base::wait_read,
                                [impl = impl_.get(), end_limit](beast::error_code ec) {
                                  if (ec) return;
                                  if (const int signal = take_stop_signal(end_limit))
                                    impl->on_signal(signal);
                                });
  }
  impl_->accept();
}

display::Clock::time_point WebServer::now() {
  return display::Clock::now();
}

bool WebServer::poll_one() {
  if (impl_->io.stopped()) impl_->io.restart();
  return impl_->io.poll_one() != 0;
}

bool WebServer::run_one_until(display::Clock::time_point deadline) {
  net::io_context& io = impl_->io;
  if (io.stopped()) io.restart();
  if (deadline == display::Clock::time_point::max()) return io.run_one() != 0;
  return io.run_one_until(deadline) != 0 || !io.stopped();
}

void WebServer::stop_accepting() {
  beast::error_code ec;
  impl_->acceptor.close(ec);
  impl_->backoff.cancel();
  impl_->lines.tell_left_out();
}

}  // namespace platform::web
