/*
 * Decides from plain strings whether a request may be served, and with which status it is refused.
 * An upgrade first passes the checks of an ordinary GET, then its path and Origin are compared.
 * The first failed check settles the verdict; the helpers supply the accepted Host values and the
 * token found in the query.
 */
#include "shell/platform/display/web/request_guard.h"

#include <algorithm>
#include <utility>

#include "shell/platform/display/web/access_token.h"

namespace platform::web {

RequestGuard::RequestGuard(std::string token, std::vector<std::string> hosts,
                           std::vector<std::string> public_paths)
    : token_(std::move(token)), hosts_(std::move(hosts)), public_paths_(std::move(public_paths)) {}

Verdict RequestGuard::check_request(std::string_view method, std::string_view target,
                                    std::string_view host) const {
  Verdict v;
  v.path = std::string(target.substr(0, target.find('?')));
  // A foreign Host is a page of another site reaching us through a name
  // that resolves here (DNS rebinding): refuse before anything else.
  if (std::find(hosts_.begin(), hosts_.end(), host) == hosts_.end()) {
    v.status = 403;
    v.reason = "Host header does not name this server";
  } else if (method != "GET") {
    v.status = 405;
    v.reason = "only GET is served";
  } else if (std::find(public_paths_.begin(), public_paths_.end(), v.path) == public_paths_.end() &&
             !same_token(token_, query_parameter(target, "token"))) {
    v.status = 403;
    v.reason = "missing or wrong access token";
  }
  return v;
}

Verdict RequestGuard::check_upgrade(std::string_view target, std::string_view host,
                                    std::string_view origin) const {
  Verdict v = check_request("GET", target, host);
  if (!v.allowed()) return v;
  if (v.path != socket_path) {
    v.status = 404;
    v.reason = "no WebSocket at this path";
  } else if (origin.size() != host.size() + 7 || origin.substr(0, 7) != "http://" ||
             origin.substr(7) != host) {
    v.status = 403;
    v.reason = "Origin is not this server's page";
  }
  return v;
}

std::vector<std::string> host_names(const std::string& address, unsigned short port) {
  const std::string p = std::to_string(port);
  const bool v6 = address.find(':') != std::string::npos;
  std::vector<std::string> names{(v6 ? "[" + address + "]" : address) + ":" + p};
  if (address == "::1" || address.starts_with("127.")) names.push_back("localhost:" + p);
  return names;
}

std::string_view query_parameter(std::string_view target, std::string_view name) {
  std::size_t q = target.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view rest = target.substr(q + 1);
  while (!rest.empty()) {
    std::size_t amp = rest.find('&');
    std::string_view pair = rest.substr(0, amp);
    std::size_t eq = pair.find('=');
    // The first match wins and is returned undecoded, as a view into target: "/x?a=1&token=ab"
    // skips a and yields "ab".
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return {};
}

}  // namespace platform::web
