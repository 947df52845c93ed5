// libFuzzer target: arbitrary bytes as what a network client controls,
// read as a page's action message (parse_action) and, split at newlines
// into method, target, Host and Origin, as a request and a WebSocket
// upgrade for the request guard.
#include <cstdint>
#include <string_view>

#include "shell/platform/display/core/page_protocol.h"
#include "shell/platform/display/web/request_guard.h"

namespace {

using platform::web::RequestGuard;

const RequestGuard& guard() {
  static const RequestGuard g("0123456789abcdef0123456789abcdef",
                              platform::web::host_names("127.0.0.1", 8765),
                              {"/app.js", "/style.css"});
  return g;
}

// The next line of `rest` (all of it when there is no newline).
std::string_view next_line(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::display::parse_action(bytes);

  std::string_view rest = bytes;
  const std::string_view method = next_line(rest), target = next_line(rest);
  const std::string_view host = next_line(rest), origin = next_line(rest);
  const platform::web::Verdict v = guard().check_request(method, target, host);
  // The path a verdict names is the target's own, up to its query.
  if (target.substr(0, v.path.size()) != v.path) __builtin_trap();
  guard().check_upgrade(target, host, origin);
  platform::web::query_parameter(target, "token");
  return 0;
}
