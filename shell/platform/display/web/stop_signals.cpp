#include "shell/platform/display/web/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::web {

namespace {

volatile std::sig_atomic_t caught = 0;
int wake = -1;  // the pipe's write end

// alarm() rather than a finer timer: it may be called in a signal handler.
unsigned whole_seconds(std::chrono::seconds s) {
  return static_cast<unsigned>(s.count());
}

extern "C" void on_stop_signal(int signal) {
  const int saved = errno;
  if (!caught) {
    caught = signal;
    alarm(whole_seconds(stop_reach_limit));
  }
  if (wake < 0) _exit(128 + signal);
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = write(wake, &byte, 1);  // full: one is there
  errno = saved;
}

// An alarm that no stop signal set acts as it would without this.
extern "C" void on_alarm(int signal) {
  if (caught) _exit(128 + caught);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

int catch_stop_signals() {
  int ends[2];
  const bool piped = pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0;
  wake = piped ? ends[1] : -1;
  handle(SIGALRM, on_alarm);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) handle(signal, on_stop_signal);
  return piped ? ends[0] : -1;
}

int take_stop_signal(std::chrono::seconds end_limit) {
  if (caught) alarm(whole_seconds(end_limit));
  return caught;
}

}  // namespace platform::web
