#include "tests/support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace twtest {

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for output lasts at most, so that the end of a child
// that closed its streams early is seen soon.
constexpr std::chrono::milliseconds kPollStep{20};

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Appends what the pipe holds; closes it at its end.
void read_some(int& fd, std::string& to) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    to.append(buffer, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    close_fd(fd);
  }
}

[[noreturn]] void exec_child(const Command& command, int out, int err) {
  // Ends with the test, even when the test is killed.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  if (!command.dir.empty() && chdir(command.dir.c_str()) != 0) {
    dprintf(2, "cannot change to %s: %s\n", command.dir.c_str(), std::strerror(errno));
    _exit(127);
  }
  std::vector<std::string> words{command.program.string()};
  words.insert(words.end(), command.args.begin(), command.args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  dprintf(2, "cannot run %s: %s\n", argv[0], std::strerror(errno));
  _exit(127);
}

}  // namespace

Process::Process(const Command& command)
    : name_(command.program.filename().string()),
      limit_(command.limit),
      deadline_(Clock::now() + command.limit) {
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    throw std::runtime_error("pipe failed");
  }
  pid_ = fork();
  if (pid_ == 0) exec_child(command, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (pid_ < 0) {
    close_fd(out_);
    close_fd(err_);
    throw std::runtime_error("fork failed");
  }
}

Process::~Process() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close_fd(out_);
  close_fd(err_);
}

// Reads until the child has ended and closed its streams. At the time limit
// the child is killed; once it has ended, streams still held open by
// something it started are read only up to the limit.
Outcome Process::finish() {
  Outcome o;
  int wstatus = 0;
  bool ended = false;
  while (!ended || ((out_ >= 0 || err_ >= 0) && Clock::now() < deadline_)) {
    if (!ended && !o.timed_out && Clock::now() >= deadline_) {
      kill(pid_, SIGKILL);
      o.timed_out = true;
    }
    read_streams(o.out, o.err);
    if (!ended) {
      const pid_t got = waitpid(pid_, &wstatus, WNOHANG);
      if (got < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
      ended = got == pid_;
    }
  }
  pid_ = -1;
  close_fd(out_);
  close_fd(err_);
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (o.timed_out)
    ADD_FAILURE() << name_ << " ran longer than its limit of " << limit_.count()
                  << " ms and was killed";
  return o;
}

void Process::read_streams(std::string& out, std::string& err) {
  pollfd fds[2];
  std::pair<int*, std::string*> streams[2];
  nfds_t n = 0;
  for (auto [fd, text] : {std::pair{&out_, &out}, std::pair{&err_, &err}})
    if (*fd >= 0) {
      streams[n] = {fd, text};
      fds[n++] = pollfd{*fd, POLLIN, 0};
    }
  if (n == 0) {
    usleep(static_cast<useconds_t>(std::chrono::microseconds(kPollStep).count()));
    return;
  }
  if (poll(fds, n, static_cast<int>(kPollStep.count())) <= 0) return;
  for (nfds_t i = 0; i < n; ++i)
    if (fds[i].revents != 0) read_some(*streams[i].first, *streams[i].second);
}

Outcome run(const Command& command) {
  return Process(command).finish();
}

}  // namespace twtest
