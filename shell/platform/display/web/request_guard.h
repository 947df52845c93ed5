// The checks every HTTP request and WebSocket upgrade passes before it is
// served: the Host header names this server, only GET, the access token in
// the query (except for the page's public scripts and styles, which hold no
// state), and for the WebSocket the page's own Origin. Plain strings in, a
// verdict out, so the rules are testable without sockets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

struct Verdict {
  int status = 200;    // 200 allowed; otherwise the HTTP status to answer with
  std::string path;    // the target without its query
  std::string reason;  // why it was refused, for the line on stderr
  bool token = false;  // the request carried the access token
  bool allowed() const { return status == 200; }
};

class RequestGuard {
 public:
  // hosts: the Host header values that name this server ("127.0.0.1:8765");
  // public_paths: the paths served without the token.
  RequestGuard(std::string token, std::vector<std::string> hosts,
               std::vector<std::string> public_paths);

  // A plain request. The caller still answers 404 for a path it does not serve.
  Verdict check_request(std::string_view method, std::string_view target,
                        std::string_view host) const;
  // A WebSocket upgrade: a request as above for the socket path, and the
  // Origin must be the page's own.
  Verdict check_upgrade(std::string_view target, std::string_view host,
                        std::string_view origin) const;

  static constexpr std::string_view socket_path = "/ws";

 private:
  std::string token_;
  std::vector<std::string> hosts_;
  std::vector<std::string> public_paths_;
};

// The Host header values under which a server at address:port is reached:
// the address itself (IPv6 in brackets) and, for a loopback address,
// "localhost" too.
std::vector<std::string> host_names(const std::string& address, unsigned short port);

// The value of query parameter `name` in target ("/x?a=1&token=..."), or an
// empty view when it is absent.
std::string_view query_parameter(std::string_view target, std::string_view name);

}  // namespace platform::web
