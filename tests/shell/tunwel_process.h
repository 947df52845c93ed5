// Runs the real tunwel executable in a scratch directory of its own, the way
// a user would: a working directory with a run file, a headless script, and
// the exit status, standard output and standard error afterwards.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace shelltest {

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// A fresh directory below the system's temporary directory, removed again at
// the end. Its "run" folder is the program's working directory.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::filesystem::path root() const { return root_; }
  std::filesystem::path run() const { return root_ / "run"; }
  void write_run(const std::string& name, const std::string& text) const;
  std::string read_run(const std::string& name) const;  // empty when missing

  // tunwel with these arguments, from the scratch root.
  pid_t start(const std::vector<std::string>& args) const;
  Outcome finish(pid_t pid) const;
  Outcome tunwel(const std::vector<std::string>& args) const { return finish(start(args)); }
  // tunwel --headless SCRIPT --dir run, with the script's text.
  Outcome script(const std::string& text) const;

 private:
  std::filesystem::path root_;
};

// A small run file: no brackets, no graphs, black colours. Line 3 holds trace
// level 0 and the erase raster operation irop; the last line holds kprlv.
std::string tiny_run_file(int kprlv, long irop);

// What the log holds after a successful load of tiny_run_file(kprlv, ...),
// and after that and the start of the main window; hmenum is the menu handle
// that the window's creation traced.
std::string loaded_log(int kprlv);
std::string started_log(int kprlv, int hmenum);
// The menu handle that a log traces, or -1.
int traced_hmenum(const std::string& log);

}  // namespace shelltest
