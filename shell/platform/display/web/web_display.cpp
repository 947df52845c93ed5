// The server behind the web display, in the shape of Boost.Beast's
// multi-client chat example: a listener, an HTTP session per connection that
// serves the page or hands over to a WebSocket session, and per WebSocket one
// outgoing queue with never more than one write in flight. Everything runs on
// the program's thread: the io_context turns only inside wait_for_input,
// show_message_box and program_ended, so no handler ever runs while the
// program works.
#include "shell/platform/display/web/web_display.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <set>
#include <string_view>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/web/access_token.h"
#include "shell/platform/display/web/open_in_browser.h"
#include "shell/platform/display/web/page_files.h"
#include "shell/platform/display/web/request_guard.h"
#include "shell/platform/display/web/web_protocol.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"

namespace platform::web {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t max_message = 64 * 1024;        // a user action is a few dozen bytes
constexpr std::size_t max_queued = 64 * 1024 * 1024;  // a page this far behind is dropped
constexpr auto http_timeout = std::chrono::seconds(30);
constexpr auto end_grace = std::chrono::seconds(2);  // for the pages to hear of the end
// While actions arrive faster than pictures can be sent, those already
// waiting go to the program first, for at most this long, so that one
// picture shows several of them; every action still reaches the program.
constexpr auto coalesce_window = std::chrono::milliseconds(40);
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

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

class SocketSession;

}  // namespace

struct WebDisplay::Server {
  // Before the io_context: its handlers own sessions that leave this set
  // when they are destroyed with it.
  std::set<SocketSession*> sessions;
  net::io_context io;
  tcp::acceptor acceptor{io};
  std::optional<RequestGuard> guard;
  std::string page_address;

  // Set by the read handler that fed a user action to the window system.
  bool fed = false;
  struct PendingAck {
    std::weak_ptr<SocketSession> session;
    unsigned long n = 0;
    Clock::time_point fed_at;
  };
  std::vector<PendingAck> pending_acks;  // answered when the next picture is published
  Clock::time_point published_at;

  std::optional<MessageBoxShown> box;
  bool box_answered = false;
  std::optional<int> ended;
  // What the pages have last been told: the window system's version, the
  // readings' and the display's own part of the state.
  unsigned long published_version = 0;
  unsigned long published_readings = 0;
  bool published_once = false;
  bool extras_changed = false;

  // The pages hear how many of them there are whenever that changes.
  std::size_t told_pages = 0;
  void count_pages();

  void accept();
  void publish();
  void take(SocketSession& from, unsigned long n, const Action& action);
  void greet(SocketSession& session);
  void broadcast(std::shared_ptr<const std::string> message, bool binary);
  bool turn();  // runs one handler; false when the io_context has no work left
};

namespace {

struct Outgoing {
  std::shared_ptr<const std::string> data;
  bool binary = false;
};

class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(beast::tcp_stream&& stream, WebDisplay::Server& server, std::string peer)
      : ws_(std::move(stream)), server_(server), peer_(std::move(peer)) {}
  ~SocketSession() { server_.sessions.erase(this); }

  void run(const http::request<http::string_body>& request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(max_message);
    ws_.async_accept(request,
                     [self = shared_from_this()](beast::error_code ec) { self->on_accept(ec); });
  }

  void send(Outgoing message) {
    if (closing_) return;
    queued_bytes_ += message.data->size();
    if (queued_bytes_ > max_queued) {
      close("it falls too far behind", websocket::close_code::try_again_later);
      return;
    }
    queue_.push_back(std::move(message));
    if (queue_.size() == 1) write_next();
  }

  // Closes this connection, and only this one, with a line on stderr.
  void close(const char* why, websocket::close_code code) {
    if (closing_) return;
    closing_ = true;
    std::fprintf(stderr, "web: closing the connection from %s: %s\n", peer_.c_str(), why);
    ws_.async_close(code, [self = shared_from_this()](beast::error_code) {});
    leave();
  }

  // Ends the session quietly when the program ends.
  void finish() {
    if (closing_) return;
    closing_ = true;
    ws_.async_close(websocket::close_code::going_away,
                    [self = shared_from_this()](beast::error_code) {});
  }

  bool idle() const { return queue_.empty(); }
  const std::string& peer() const { return peer_; }

 private:
  void on_accept(beast::error_code ec) {
    if (ec) {
      if (!expected_end(ec))
        std::fprintf(stderr, "web: WebSocket from %s failed: %s\n", peer_.c_str(),
                     ec.message().c_str());
      return;
    }
    server_.sessions.insert(this);
    server_.greet(*this);
    server_.count_pages();
    read_next();
  }

  void read_next() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  // No page is left behind this connection.
  void leave() {
    server_.sessions.erase(this);
    server_.count_pages();
  }

  void on_read(beast::error_code ec) {
    if (ec) {
      leave();
      if (ec == websocket::error::message_too_big)
        std::fprintf(stderr, "web: closed the connection from %s: message over %zu bytes\n",
                     peer_.c_str(), max_message);
      else if (!expected_end(ec))
        std::fprintf(stderr, "web: connection from %s failed: %s\n", peer_.c_str(),
                     ec.message().c_str());
      return;
    }
    if (closing_) return;
    std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    std::optional<Action> action = ws_.got_text() ? parse_action(text) : std::nullopt;
    if (!action) {
      close("malformed message", websocket::close_code::policy_error);
      return;
    }
    server_.take(*this, ++actions_, *action);
    read_next();
  }

  void write_next() {
    const Outgoing& next = queue_.front();
    ws_.binary(next.binary);
    ws_.async_write(
        net::buffer(*next.data),
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
  }

  void on_write(beast::error_code ec) {
    if (ec) {
      if (!expected_end(ec))
        std::fprintf(stderr, "web: writing to %s failed: %s\n", peer_.c_str(),
                     ec.message().c_str());
      queue_.clear();
      return;
    }
    queued_bytes_ -= queue_.front().data->size();
    queue_.pop_front();
    if (!queue_.empty()) write_next();
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  WebDisplay::Server& server_;
  std::string peer_;
  std::deque<Outgoing> queue_;
  std::size_t queued_bytes_ = 0;
  unsigned long actions_ = 0;
  bool closing_ = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, WebDisplay::Server& server)
      : stream_(std::move(socket)), server_(server), peer_(peer_name(stream_.socket())) {}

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
        std::fprintf(stderr, "web: bad request from %s: %s\n", peer_.c_str(), ec.message().c_str());
      stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
      return;
    }
    http::request<http::string_body> request = parser_->release();
    const std::string_view target = view(request.target());
    const std::string_view host = view(request[http::field::host]);
    if (websocket::is_upgrade(request)) {
      Verdict v = server_.guard->check_upgrade(target, host, view(request[http::field::origin]));
      if (!v.allowed()) return refuse(v, request);
      stream_.expires_never();
      std::make_shared<SocketSession>(std::move(stream_), server_, peer_)->run(request);
      return;
    }
    Verdict v = server_.guard->check_request(view(request.method_string()), target, host);
    if (!v.allowed()) return refuse(v, request);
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
    std::fprintf(stderr, "web: refused %.*s %.*s from %s: %s (%d)\n",
                 static_cast<int>(request.method_string().size()), request.method_string().data(),
                 static_cast<int>(v.path.size()), v.path.data(), peer_.c_str(), v.reason.c_str(),
                 v.status);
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
  WebDisplay::Server& server_;
  std::string peer_;
};

std::shared_ptr<const std::string> shared(std::string s) {
  return std::make_shared<const std::string>(std::move(s));
}

}  // namespace

void WebDisplay::Server::accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec != net::error::operation_aborted)
        std::fprintf(stderr, "web: accepting a connection failed: %s\n", ec.message().c_str());
    } else {
      // Small messages, one per user action or change: send each at once.
      socket.set_option(tcp::no_delay(true), ec);
      std::make_shared<HttpSession>(std::move(socket), *this)->read_next();
    }
    if (acceptor.is_open()) accept();
  });
}

void WebDisplay::Server::broadcast(std::shared_ptr<const std::string> message, bool binary) {
  // A session may close itself while it is sent to; iterate over a copy.
  std::vector<SocketSession*> all(sessions.begin(), sessions.end());
  for (SocketSession* s : all) s->send(Outgoing{message, binary});
}

void WebDisplay::Server::count_pages() {
  if (sessions.size() == told_pages) return;
  told_pages = sessions.size();
  broadcast(shared(pages_message(told_pages)), false);
}

void WebDisplay::Server::greet(SocketSession& session) {
  session.send(Outgoing{shared(state_message(box, ended)), false});
  if (const Surface* surface = client_surface(main_window())) {
    std::vector<std::uint8_t> frame =
        damage_frame(*surface, Rect{0, 0, surface->width(), surface->height()});
    session.send(Outgoing{shared(std::string(frame.begin(), frame.end())), true});
  }
}

void WebDisplay::Server::publish() {
  const Clock::time_point start = Clock::now();
  if (Surface* surface = client_surface(main_window())) {
    Rect d = surface->damage();
    if (!d.empty()) {
      std::vector<std::uint8_t> frame = damage_frame(*surface, d);
      surface->clear_damage();
      broadcast(shared(std::string(frame.begin(), frame.end())), true);
    }
  }
  const unsigned long version = window_state_version();
  if (!published_once || version != published_version || readings_version() != published_readings ||
      extras_changed) {
    published_once = true;
    published_version = version;
    published_readings = readings_version();
    extras_changed = false;
    broadcast(shared(state_message(box, ended)), false);
  }
  const Clock::time_point now = Clock::now();
  for (const PendingAck& ack : pending_acks)
    if (auto session = ack.session.lock())
      session->send(Outgoing{shared(ack_message(ack.n, nullptr, ms_between(ack.fed_at, start),
                                                ms_between(start, now))),
                             false});
  pending_acks.clear();
  published_at = now;
}

void WebDisplay::Server::take(SocketSession& from, unsigned long n, const Action& action) {
  const char* refused = nullptr;
  if (ended) {
    refused = "the program has ended";
  } else if (action.kind == Action::Kind::ok) {
    if (box && !box_answered)
      box_answered = true;
    else
      refused = "no message box is shown";
  } else if (box) {
    refused = "a message box is shown";
  } else if (InputError e = take_action(action); e != InputError::none) {
    refused = describe(e);
  }
  if (refused) {
    std::fprintf(stderr, "web: refused an action from %s: %s\n", from.peer().c_str(), refused);
    from.send(Outgoing{shared(ack_message(n, refused, 0, 0)), false});
    return;
  }
  if (action.kind == Action::Kind::ok) {
    from.send(Outgoing{shared(ack_message(n, nullptr, 0, 0)), false});
    return;
  }
  fed = true;
  pending_acks.push_back(PendingAck{from.weak_from_this(), n, Clock::now()});
}

bool WebDisplay::Server::turn() {
  if (io.stopped()) io.restart();
  return io.run_one() != 0;
}

WebDisplay::WebDisplay(std::unique_ptr<Server> server) : server_(std::move(server)) {}
WebDisplay::~WebDisplay() = default;

std::unique_ptr<WebDisplay> WebDisplay::start(const WebOptions& options) {
  std::optional<std::string> token = make_access_token();
  if (!token) {
    std::fprintf(stderr, "tunwel: the system's random source failed; no web display\n");
    return nullptr;
  }
  beast::error_code ec;
  net::ip::address address = net::ip::make_address(options.address, ec);
  if (ec) {
    std::fprintf(stderr, "tunwel: --listen %s is not an IP address\n", options.address.c_str());
    return nullptr;
  }
  if (address.is_unspecified()) {
    std::fprintf(stderr,
                 "tunwel: --listen %s: give the address the pages will use, such as this "
                 "machine's address in the classroom network\n",
                 options.address.c_str());
    return nullptr;
  }
  auto server = std::make_unique<Server>();
  tcp::endpoint endpoint(address, options.port);
  server->acceptor.open(endpoint.protocol(), ec);
  if (!ec) server->acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) server->acceptor.bind(endpoint, ec);
  if (!ec) server->acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    std::fprintf(stderr, "tunwel: cannot listen on %s port %u: %s\n", options.address.c_str(),
                 static_cast<unsigned>(options.port), ec.message().c_str());
    return nullptr;
  }
  const unsigned short port = server->acceptor.local_endpoint().port();
  std::vector<std::string> hosts = host_names(address.to_string(), port);
  std::vector<std::string> public_paths;
  for (std::size_t i = 0; i < page_file_count; ++i)
    if (page_files[i].path != "/index.html") public_paths.emplace_back(page_files[i].path);
  server->guard.emplace(*token, hosts, std::move(public_paths));
  server->page_address = "http://" + hosts.front() + "/?token=" + *token;
  server->accept();

  std::printf("Tunwel is at %s\n", server->page_address.c_str());
  if (!address.is_loopback())
    std::printf(
        "Listening on %s: anyone who can reach it and has this address with its token can "
        "drive the program.\n",
        address.to_string().c_str());
  std::fflush(stdout);
  if (options.open_browser && !open_in_browser(server->page_address))
    std::fprintf(stderr, "tunwel: no xdg-open here; open the address in a browser\n");
  return std::unique_ptr<WebDisplay>(new WebDisplay(std::move(server)));
}

const std::string& WebDisplay::page_address() const {
  return server_->page_address;
}

bool WebDisplay::wait_for_input() {
  Server& s = *server_;
  s.fed = false;
  if (Clock::now() - s.published_at < coalesce_window) {
    while (!s.fed && s.io.poll_one() != 0) {
    }
    if (s.fed) return true;
  }
  s.publish();
  while (!s.fed)
    if (!s.turn()) return false;
  return true;
}

void WebDisplay::show_message_box(const std::string& caption, const std::string& text) {
  Server& s = *server_;
  s.box = MessageBoxShown{caption, text};
  s.box_answered = false;
  s.extras_changed = true;
  s.publish();
  while (!s.box_answered)
    if (!s.turn()) break;
  s.box.reset();
  s.extras_changed = true;
}

void WebDisplay::program_ended(int status) {
  Server& s = *server_;
  s.ended = status;
  s.extras_changed = true;
  s.publish();
  // Let every page hear of the end, then close the connections; bounded, so
  // a page that reads nothing cannot hold the program.
  const Clock::time_point deadline = Clock::now() + end_grace;
  auto all_idle = [&s] {
    for (SocketSession* session : s.sessions)
      if (!session->idle()) return false;
    return true;
  };
  while (!all_idle() && Clock::now() < deadline) s.io.run_one_until(deadline);
  beast::error_code ec;
  s.acceptor.close(ec);
  std::vector<SocketSession*> all(s.sessions.begin(), s.sessions.end());
  for (SocketSession* session : all) session->finish();
  while (!s.sessions.empty() && Clock::now() < deadline) s.io.run_one_until(deadline);
}

}  // namespace platform::web
