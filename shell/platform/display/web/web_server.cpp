// The listener, the HTTP sessions and the WebSocket sessions (see
// web_server.h). The io_context turns only when the display core asks.
#include "shell/platform/display/web/web_server.h"

#include <malloc.h>
#include <netinet/tcp.h>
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
#include <span>
#include <string_view>
#include <vector>

#include "shell/platform/display/core/line_budget.h"
#include "shell/platform/display/core/page_protocol.h"
#include "shell/platform/display/printable.h"
#include "shell/platform/display/web/descriptor_limit.h"
#include "shell/platform/display/web/page_files.h"
#include "shell/platform/display/web/quiet_connections.h"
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

constexpr std::size_t max_message = 64 * 1024;  // a user action is a few dozen bytes
// Bytes of actions read and not yet taken, of one page and of all together;
// beyond, the network holds the rest.
constexpr std::size_t page_read_ahead = 256 * 1024;
constexpr std::size_t all_read_ahead = 4 * 1024 * 1024;
constexpr std::size_t unread_overhead = 64;  // what keeping one message costs besides its bytes
constexpr int public_share = 64;   // pieces of the pages' work before one without the token
constexpr int max_deferrals = 16;  // turns a page's action waits for what follows it
constexpr auto http_timeout = std::chrono::seconds(30);
constexpr auto drain_time = std::chrono::seconds(1);
constexpr auto accept_backoff = std::chrono::milliseconds(100);
// A new connection's time to send its request before it may be closed for room.
constexpr auto request_grace = std::chrono::milliseconds(150);
// After a page goes, memory is handed back to the system once this long has
// passed without another going.
constexpr auto trim_delay = std::chrono::milliseconds(200);
constexpr std::size_t logged_path = 80;  // bytes of a refused request's path in its line
constexpr int send_buffer = 32 * 1024;   // the kernel doubles it
constexpr const char* content_security_policy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string_view view(beast::string_view s) {
  return {s.data(), s.size()};
}

// Errors that are the ordinary end of a connection, not worth a line. A page
// that goes (a closed tab) may leave a write or a read to a connection that
// has ended on its side: broken pipe, not connected.
bool expected_end(const beast::error_code& ec) {
  return ec == net::error::operation_aborted || ec == websocket::error::closed ||
         ec == http::error::end_of_stream || ec == net::error::eof ||
         ec == net::error::connection_reset || ec == net::error::broken_pipe ||
         ec == net::error::not_connected || ec == beast::error::timeout;
}

// The request did not parse: it is answered 400 (not when the client closed
// before its request was whole: no answer would reach it).
bool malformed_request(const beast::error_code& ec) {
  return ec.category() == make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

// When the connection was made: the system keeps it in its queue, while the
// client may send, until the server takes it. The last ACK the system had
// from a client that has sent nothing is its connection's.
display::Clock::time_point connected_at(tcp::socket& socket) {
  const display::Clock::time_point now = display::Clock::now();
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(socket.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return now;
  return now - std::chrono::milliseconds(info.tcpi_last_ack_recv);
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

// A connection the server counts: when there are too many, one that has not
// shown the access token goes (quiet_connections.h).
class Counted : public Quiet {
 public:
  virtual ~Counted() = default;
  virtual void drop() = 0;  // closes the socket at once
  bool trusted = false;     // it has shown the token, or is a page
  bool listed = false;
};

// A page's reading, stopped while the pages' read-ahead is full.
class Reader {
 public:
  virtual ~Reader() = default;
  virtual void resume() = 0;
  bool waiting = false;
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
  std::size_t connections = 0;
  QuietConnections quiet{request_grace};
  std::size_t max_connections = connection_cap(raise_descriptor_limit());
  bool going = false;           // the server is being destroyed
  std::size_t read_ahead = 0;   // of all pages
  std::deque<Reader*> readers;  // waiting for read-ahead room, in turn
  // Anyone who can reach the server can make it write about connections.
  display::RationedLines lines{"requests and connections"};
  display::LineBudget accept_failures{1, display::log_period};
  display::LineBudget full{1, display::log_period};
  net::io_context io;
  tcp::acceptor acceptor{io};
  net::steady_timer backoff{io};
  net::steady_timer trim{io};
  net::posix::stream_descriptor signalled{io};  // the stop signals' pipe
  // After the io_context, so that it goes first: the requests without the
  // token waiting their turn (below).
  std::deque<std::function<void()>> public_work;
  int page_turns = 0;  // pieces of other work since the last of public_work

  void accept();
  void accept_at(display::Clock::time_point when);
  void on_accept(beast::error_code ec, tcp::socket socket);
  bool make_room();
  void enlist(Counted& c, display::Clock::time_point connected) {
    ++connections;
    c.listed = true;
    if (!c.trusted) quiet.came(c, connected);
  }
  void delist(Counted& c) {
    if (!c.listed) return;
    quiet.leave(c);
    --connections;
    c.listed = false;
  }
  void trust(Counted& c) {
    c.trusted = true;
    quiet.leave(c);
  }
  // Work for a connection that has not shown the token runs only when no
  // page's work is ready, so that no number of them delays a page.
  void in_turn(const Counted& c, std::function<void()> work) {
    if (c.trusted) return work();
    public_work.push_back(std::move(work));
  }
  bool run_public_work() {
    if (public_work.empty()) return false;
    std::function<void()> work = std::move(public_work.front());
    public_work.pop_front();
    work();
    return true;
  }
  void released(std::size_t bytes);
  void page_gone();
  void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Read-ahead given back: the pages waiting for room read again, in turn.
void WebServer::Impl::released(std::size_t bytes) {
  read_ahead -= bytes;
  while (!going && read_ahead < all_read_ahead && !readers.empty()) {
    Reader* r = readers.front();
    readers.pop_front();
    r->waiting = false;
    r->resume();
  }
}

// A page's buffers are freed in small pieces among others that stay, which
// the allocator keeps: hand them back to the system once pages stop going.
void WebServer::Impl::page_gone() {
  if (going) return;
  trim.expires_after(trim_delay);
  trim.async_wait([](beast::error_code ec) {
    if (!ec) malloc_trim(0);
  });
}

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
                      public Counted,
                      public Reader {
 public:
  SocketSession(beast::tcp_stream&& stream, WebServer::Impl& server, std::string peer)
      : ws_(std::move(stream)), server_(server), peer_(std::move(peer)) {
    trusted = true;
    server_.enlist(*this, display::Clock::now());
  }
  ~SocketSession() override {
    forget_unread();
    if (waiting) std::erase(server_.readers, static_cast<Reader*>(this));
    server_.delist(*this);
    if (opened_) server_.pages->closed(*this);
    server_.page_gone();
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

  void send(display::Batch batch) override {
    if (closing_ || batch.empty()) return;
    queue_.push_back(Outgoing{std::move(batch), {}});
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
  // before they are taken. Up to page_read_ahead, while all pages together
  // hold less than all_read_ahead; beyond, the network holds the rest.
  void read_more() {
    if (reading_ || closing_) return;
    if (unread_bytes_ >= page_read_ahead) return;  // delivering one reads on
    if (server_.read_ahead >= all_read_ahead) {
      if (!waiting) server_.readers.push_back(this);
      waiting = true;
      return;
    }
    read_next();
  }

  void resume() override { read_more(); }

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
    const std::size_t cost = buffer_.size() + unread_overhead;
    unread_bytes_ += cost;
    server_.read_ahead += cost;
    // A large message's room goes with it, rather than stay with the page.
    if (buffer_.capacity() > 4096) buffer_ = beast::flat_buffer();
    buffer_.consume(buffer_.size());
    read_more();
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
    const std::size_t cost = next.message.size() + unread_overhead;
    unread_bytes_ -= cost;
    server_.released(cost);
    server_.pages->received(*this, next.message, next.text);
    if (closing_) return;
    read_more();
    if (!unread_.empty()) post_delivery();
  }

  void forget_unread() {
    unread_ = {};
    const std::size_t bytes = unread_bytes_;
    unread_bytes_ = 0;
    server_.released(bytes);
  }

  // A batch of one goes as that message; several as one bundle, gathered
  // from their heads and the messages' shared bytes (nothing copied).
  void write_next() {
    Outgoing& next = queue_.front();
    auto done = [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_write(ec);
    };
    if (next.batch.size() == 1) {
      ws_.binary(next.batch.front().binary);
      return ws_.async_write(net::buffer(*next.batch.front().bytes), std::move(done));
    }
    next.heads = display::bundle_heads(next.batch);
    pieces_.clear();
    for (std::size_t i = 0; i < next.batch.size(); ++i) {
      pieces_.push_back(i == 0 ? net::buffer(next.heads.data(), 6)
                               : net::buffer(next.heads.data() + 1 + 5 * i, 5));
      pieces_.push_back(net::buffer(*next.batch[i].bytes));
    }
    ws_.binary(true);
    // A view of the pieces: the write keeps a copy of what it is given.
    ws_.async_write(std::span<const net::const_buffer>(pieces_), std::move(done));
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
  struct Outgoing {
    display::Batch batch;
    std::string heads;  // a bundle's framing, made when its write starts
  };
  std::deque<Outgoing> queue_;  // the front one is being written
  // The front one's pieces, their room kept from write to write.
  std::vector<net::const_buffer> pieces_;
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
    server_.enlist(*this, connected_at(stream_.socket()));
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
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       self->server_.quiet.leave(*self);  // busy, not quiet
                       self->server_.in_turn(*self, [self, ec] { self->on_read(ec); });
                     });
  }

 private:
  void on_read(beast::error_code ec) {
    if (!stream_.socket().is_open()) return;  // closed for room meanwhile
    if (ec) {
      if (!expected_end(ec))
        server_.note("web: bad request from %s: %s\n", peer_.c_str(), ec.message().c_str());
      if (malformed_request(ec))
        return respond(http::status::bad_request, "text/plain; charset=utf-8", "bad request\n",
                       false);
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
      // A second Origin could be another site's, whichever of them is read.
      if (request.count(http::field::origin) > 1)
        return refuse(Verdict{403, std::string(target.substr(0, target.find('?'))),
                              "more than one Origin header"},
                      request);
      Verdict v = server_.guard->check_upgrade(target, host, view(request[http::field::origin]));
      if (!v.allowed()) return refuse(v, request);
      server_.delist(*this);
      stream_.expires_never();
      std::make_shared<SocketSession>(std::move(stream_), server_, peer_)->run(request);
      return;
    }
    Verdict v = server_.guard->check_request(view(request.method_string()), target, host);
    if (!v.allowed()) return refuse(v, request);
    if (v.token) server_.trust(*this);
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
    if (!trusted) server_.quiet.answered(*this, display::Clock::now());
    http::async_write(
        stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
          self->server_.in_turn(*self,
                                [self, ec, close = res->need_eof()] { self->on_write(ec, close); });
        });
  }

  void on_write(beast::error_code ec, bool close) {
    if (ec) return;
    if (close) {
      stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
      stream_.expires_after(drain_time);
      return drain();
    }
    read_next();
  }

  // Reads and drops what the client still sends, for a while, so that the
  // connection is not closed with bytes unread: the system would reset it,
  // and the client might lose the answer before reading it.
  void drain() {
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(1024),
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec) self->server_.in_turn(*self, [self] { self->drain(); });
                            });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  WebServer::Impl& server_;
  std::string peer_;
};

}  // namespace

// Room is made before a connection is taken: while no connection may be
// closed for it, the new ones wait in the system's queue, where a page's
// request waits with its connection.
void WebServer::Impl::accept() {
  if (!make_room())
    return accept_at(std::min(quiet.next_victim_at(), display::Clock::now() + accept_backoff));
  acceptor.async_accept(
      [this](beast::error_code ec, tcp::socket socket) { on_accept(ec, std::move(socket)); });
}

void WebServer::Impl::accept_at(display::Clock::time_point when) {
  backoff.expires_at(when);
  backoff.async_wait([this](beast::error_code waited) {
    if (!waited && acceptor.is_open()) accept();
  });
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
    return accept_at(display::Clock::now() + accept_backoff);
  }
  // Small messages, one per user action or change: send each at once.
  socket.set_option(tcp::no_delay(true), ec);
  std::make_shared<HttpSession>(std::move(socket), *this)->read_next();
  accept();
}

// Keeps the connections below the cap: of those that have not shown the
// token, the one quiet longest goes (quiet_connections.h). false when none
// may go now.
bool WebServer::Impl::make_room() {
  if (connections < max_connections) return true;
  unsigned long left_out = 0;
  if (full.take(display::Clock::now(), left_out))
    std::fprintf(stderr,
                 "web: %zu connections open, the most kept: closing those that have not shown "
                 "the access token and have sent nothing for longest%s\n",
                 connections, times_before(left_out).c_str());
  Quiet* victim = quiet.victim(display::Clock::now());
  if (!victim) return false;
  static_cast<Counted*>(victim)->drop();
  return true;
}

WebServer::WebServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebServer::~WebServer() {
  impl_->going = true;
}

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

// The pages' work first; a request without the token when none is ready, or
// after public_share pieces of theirs, so that pages busy without a pause
// cannot keep another page from loading.
bool WebServer::poll_one() {
  Impl& s = *impl_;
  if (s.io.stopped()) s.io.restart();
  if (s.page_turns >= public_share && s.run_public_work()) {
    s.page_turns = 0;
    return true;
  }
  if (s.io.poll_one() != 0) {
    ++s.page_turns;
    return true;
  }
  s.page_turns = 0;
  return s.run_public_work();
}

bool WebServer::run_one_until(display::Clock::time_point deadline) {
  if (poll_one()) return true;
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
