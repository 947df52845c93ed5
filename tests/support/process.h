// Runs a program as a child process without a shell: the arguments go to it
// as they are, its standard input is empty, its standard output and error
// are captured through pipes, and a run that outlasts its time limit is
// killed and reported as a test failure.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace twtest {

// Well above what any run of the suite takes, and below the suite's own
// limit for a whole test, so that a hang is named here.
constexpr std::chrono::seconds kRunLimit{60};

struct Command {
  std::filesystem::path program;
  std::vector<std::string> args;
  std::filesystem::path dir;  // the working directory; empty: the test's own
  std::chrono::milliseconds limit = kRunLimit;
};

struct Outcome {
  int status = -1;         // the exit status, or 128 + the signal that ended it
  bool timed_out = false;  // killed at the time limit
  std::string out;
  std::string err;
};

// A started child. Its output is collected when it is finished; a child that
// is never finished is killed when the Process goes.
class Process {
 public:
  explicit Process(const Command& command);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the end, or kills the child at the time limit.
  Outcome finish();

 private:
  void read_streams(std::string& out, std::string& err);  // waits a little for output

  std::string name_;
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

Outcome run(const Command& command);

}  // namespace twtest
