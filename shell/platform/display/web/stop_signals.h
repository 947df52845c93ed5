// SIGTERM, SIGINT and SIGHUP for a program that acts on them in its event
// loop, where the pages can hear of the end, and that ends at once when it
// cannot get there: a signal is noted and told by a byte on a pipe that the
// loop watches. If the loop has not taken it within stop_reach_limit (the
// program computes and does not wait), or the end it then starts outlasts
// the limit it was given, the process ends at once with status 128 +
// signal, as a shell reports a process that such a signal ended.
#pragma once

#include <chrono>

namespace platform::web {

constexpr auto stop_reach_limit = std::chrono::seconds(2);

// Takes the signals from now on, once per process. The pipe's read end for
// the loop to watch; -1 when no pipe can be made, and then a signal ends
// the process at once.
int catch_stop_signals();
// The signal caught (0: none); from now on the process ends at once
// `end_limit` later.
int take_stop_signal(std::chrono::seconds end_limit);

}  // namespace platform::web
