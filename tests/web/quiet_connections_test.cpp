// Which connection the server closes for room: the one quiet longest, never
// one that has sent nothing within its grace, never one that left.
#include "shell/platform/display/web/quiet_connections.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::web {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds grace{250};

TEST(QuietConnections, ClosesTheOneQuietLongestOutsideItsGrace) {
  // Connections 0..2 come at 0, 10 and 20 ms; then what happens, and which
  // one goes at `at` (-1: none).
  enum Event { answered, left };
  const struct {
    const char* what;
    std::vector<std::pair<int, Event>> events;  // connection, at 100 ms
    int at;
    int victim;
  } cases[] = {
      {"all silent, within their grace", {}, 200, -1},
      {"the first silent one's grace has ended", {}, 250, 0},
      {"the oldest silent one is gone, or its request is being handled", {{0, left}}, 300, 1},
      {"one answered is quiet for a shorter time than the oldest silent", {{1, answered}}, 300, 0},
      {"the silent one quiet longest is in its grace: none goes, not one quiet for less time",
       {{0, answered}},
       200,
       -1},
      {"one answered goes when it is quiet longest", {{1, left}, {2, left}, {0, answered}}, 200, 0},
      {"one answered after the silent came goes after them", {{0, answered}}, 265, 1},
      {"those that showed the token never go", {{0, left}, {1, left}, {2, left}}, 10000, -1},
  };
  for (const auto& c : cases) {
    QuietConnections quiet(grace);
    Quiet connections[3];
    const auto start = QuietConnections::Clock::time_point{};
    for (int i = 0; i < 3; ++i) quiet.came(connections[i], start + milliseconds(10 * i));
    for (const auto& [i, event] : c.events)
      if (event == answered)
        quiet.answered(connections[i], start + milliseconds(100));
      else
        quiet.leave(connections[i]);
    const Quiet* expected = c.victim < 0 ? nullptr : &connections[c.victim];
    EXPECT_EQ(quiet.victim(start + milliseconds(c.at)), expected) << c.what;
  }
}

TEST(QuietConnections, CountsTheGraceFromWhenEachConnected) {
  QuietConnections quiet(grace);
  EXPECT_EQ(quiet.next_victim_at(), QuietConnections::Clock::time_point::max());
  Quiet a, b;
  const auto start = QuietConnections::Clock::time_point{};
  quiet.came(a, start);
  quiet.came(b, start + milliseconds(40));
  EXPECT_EQ(quiet.next_victim_at(), start + grace);
  quiet.answered(a, start + milliseconds(50));
  EXPECT_EQ(quiet.next_victim_at(), start + milliseconds(40) + grace);
  // Taken later from the system's queue, but connected before b.
  Quiet c;
  quiet.came(c, start + milliseconds(30));
  EXPECT_EQ(quiet.next_victim_at(), start + milliseconds(30) + grace);
  EXPECT_EQ(quiet.victim(start + milliseconds(30) + grace), &c);
}

}  // namespace
}  // namespace platform::web
