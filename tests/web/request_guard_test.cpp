// The rules every request passes before it is served.
#include "shell/platform/display/web/request_guard.h"

#include <gtest/gtest.h>

#include "shell/platform/display/web/access_token.h"

namespace platform::web {
namespace {

// As long as a token from make_access_token, 32 hex digits. It is a std::string so that the case
// tables can append it to literals and cut it.
const std::string token = "0123456789abcdef0123456789abcdef";

RequestGuard guard() {
  return RequestGuard(token, host_names("127.0.0.1", 8765), {"/app.js", "/style.css"});
}

// The method is judged even for a good token or a public path: POST with the token gets 405, as
// does HEAD /app.js. The token must match whole, so one digit less or one more gives 403.
TEST(RequestGuard, PlainRequests) {
  struct Case {
    const char* method;
    std::string target;
    const char* host;
    // 200 means that the guard lets the request through, not that the path exists.
    int status;
    // The target up to its question mark, filled in for refused requests too.
    const char* path;
  } cases[] = {
      {"GET", "/?token=" + token, "127.0.0.1:8765", 200, "/"},
      {"GET", "/picture.png?a=1&token=" + token, "localhost:8765", 200, "/picture.png"},
      {"GET", "/unknown?token=" + token, "127.0.0.1:8765", 200, "/unknown"},  // 404 is the caller's
      {"GET", "/app.js", "127.0.0.1:8765", 200, "/app.js"},                   // public
      {"GET", "/", "127.0.0.1:8765", 403, "/"},
      {"GET", "/unknown", "127.0.0.1:8765", 403, "/unknown"},
      {"GET", "/?token=" + token.substr(1), "127.0.0.1:8765", 403, "/"},
      {"GET", "/?token=" + token + "0", "127.0.0.1:8765", 403, "/"},
      {"GET", "/?token=", "127.0.0.1:8765", 403, "/"},
      {"GET", "/?xtoken=" + token, "127.0.0.1:8765", 403, "/"},
      {"GET", "/?token=" + token, "evil.example:8765", 403, "/"},  // a rebound name
      {"GET", "/?token=" + token, "127.0.0.1:8766", 403, "/"},
      {"GET", "/?token=" + token, "127.0.0.1", 403, "/"},
      {"GET", "/?token=" + token, "", 403, "/"},
      {"GET", "/app.js", "evil.example", 403, "/app.js"},
      {"POST", "/?token=" + token, "127.0.0.1:8765", 405, "/"},
      {"HEAD", "/app.js", "127.0.0.1:8765", 405, "/app.js"},
  };
  RequestGuard g = guard();
  for (const Case& c : cases) {
    Verdict v = g.check_request(c.method, c.target, c.host);
    EXPECT_EQ(v.status, c.status) << c.method << " " << c.target << " Host " << c.host;
    EXPECT_EQ(v.path, c.path) << c.target;
    // A reason comes with a refusal and only then.
    EXPECT_EQ(v.reason.empty(), c.status == 200) << c.target;
  }
}

TEST(RequestGuard, WebSocketUpgrades) {
  struct Case {
    std::string target;
    const char* host;
    const char* origin;
    int status;
  } cases[] = {
      {"/ws?token=" + token, "127.0.0.1:8765", "http://127.0.0.1:8765", 200},
      {"/ws?token=" + token, "localhost:8765", "http://localhost:8765", 200},
      {"/ws?token=" + token, "127.0.0.1:8765", "http://localhost:8765", 403},  // not the page's own
      {"/ws?token=" + token, "127.0.0.1:8765", "http://evil.example", 403},
      {"/ws?token=" + token, "127.0.0.1:8765", "https://127.0.0.1:8765", 403},
      {"/ws?token=" + token, "127.0.0.1:8765", "null", 403},
      {"/ws?token=" + token, "127.0.0.1:8765", "", 403},
      {"/ws", "127.0.0.1:8765", "http://127.0.0.1:8765", 403},
      {"/other?token=" + token, "127.0.0.1:8765", "http://127.0.0.1:8765", 404},
      {"/app.js", "127.0.0.1:8765", "http://127.0.0.1:8765", 404},
  };
  RequestGuard g = guard();
  for (const Case& c : cases)
    EXPECT_EQ(g.check_upgrade(c.target, c.host, c.origin).status, c.status)
        << c.target << " Host " << c.host << " Origin " << c.origin;
}

// A loopback address also brings localhost, another address stands alone. The port is written out
// even when it is 80.
TEST(RequestGuard, HostNames) {
  EXPECT_EQ(host_names("127.0.0.1", 80),
            (std::vector<std::string>{"127.0.0.1:80", "localhost:80"}));
  // The brackets keep the colons of the address apart from the one before the port.
  EXPECT_EQ(host_names("::1", 8765), (std::vector<std::string>{"[::1]:8765", "localhost:8765"}));
  EXPECT_EQ(host_names("192.0.2.7", 8765), (std::vector<std::string>{"192.0.2.7:8765"}));
}

// The first parameter with exactly this name wins. A missing one and one without a value both give
// an empty string, and text before the question mark does not count.
TEST(RequestGuard, QueryParameters) {
  struct Case {
    const char* target;
    const char* value;
  } cases[] = {
      {"/?token=abc", "abc"},
      {"/?a=1&token=abc&b=2", "abc"},
      {"/?token=abc&token=x", "abc"},
      {"/?tokens=abc", ""},
      {"/?token", ""},
      {"/token=abc", ""},
      {"/?a=1&&token=abc", "abc"},
      {"/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(query_parameter(c.target, "token"), c.value) << c.target;
}

TEST(AccessToken, IsFreshHexOfSixteenBytes) {
  auto a = make_access_token();
  auto b = make_access_token();
  // Both are dereferenced below, so the test has to stop here if either is empty.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 32u);
  EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos) << *a;
  EXPECT_NE(*a, *b);
}

// The shorter and the longer second token guard against comparing only a common prefix.
TEST(AccessToken, Comparison) {
  EXPECT_TRUE(same_token("abcd", "abcd"));
  EXPECT_FALSE(same_token("abcd", "abce"));
  EXPECT_FALSE(same_token("abcd", "abc"));
  EXPECT_FALSE(same_token("abcd", "abcde"));
  EXPECT_FALSE(same_token("", ""));  // no token is never a valid one
}

}  // namespace
}  // namespace platform::web
