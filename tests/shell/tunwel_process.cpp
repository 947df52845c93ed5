/*
 * Runs the tunwel executable as a child process inside a temporary directory and collects its exit
 * status and output; it also builds the run file and log texts to compare with. A run goes through
 * two files in the directory's root that take the child's standard output and error, and these are
 * read back once the child has ended. Each start truncates both files, so a run has to be finished
 * before the next one starts in the same directory.
 */
#include "tests/shell/tunwel_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace shelltest {

namespace {

// A file that cannot be opened yields an empty string, which read_run passes on for a missing
// file.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void spill(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

Scratch::Scratch() {
  std::string pattern = (fs::temp_directory_path() / "tunwel-shell-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directory(run());
}

Scratch::~Scratch() {
  // With an error code, remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void Scratch::write_run(const std::string& name, const std::string& text) const {
  spill(run() / name, text);
}

std::string Scratch::read_run(const std::string& name) const {
  return slurp(run() / name);
}

pid_t Scratch::start(const std::vector<std::string>& args) const {
  std::vector<char*> argv;
  std::string binary = TUNWEL_BINARY;
  argv.push_back(binary.data());
  // execv wants pointers to writable strings. The copies are complete before their addresses are
  // taken, as a growing vector would move them.
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string out = (root_ / "stdout").string();
  std::string err = (root_ / "stderr").string();

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child leaves by _exit, so it does not flush stdio buffers or run exit handlers inherited
    // from the test. Statuses 120, 121 and 122 tell a failed chdir, open and execv apart.
    if (chdir(root_.c_str()) != 0) _exit(120);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) _exit(121);
    dup2(o, 1);
    dup2(e, 2);
    execv(argv[0], argv.data());
    _exit(122);
  }
  return pid;
}

Outcome Scratch::finish(pid_t pid) const {
  int wstatus = 0;
  if (waitpid(pid, &wstatus, 0) != pid) throw std::runtime_error("waitpid failed");
  Outcome o;
  // A child ended by SIGTERM, signal 15, gives 143.
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  o.out = slurp(root_ / "stdout");
  o.err = slurp(root_ / "stderr");
  return o;
}

Outcome Scratch::script(const std::string& text) const {
  // The script goes into the root, where start changes to before execv, so the relative names
  // "script" and "run" resolve there.
  spill(root_ / "script", text);
  return tunwel({"--headless", "script", "--dir", "run"});
}

std::string tiny_run_file(int kprlv, long irop) {
  std::ostringstream f;
  f << "shell-test   a run file of the shell's tests\n"
       "tiny\n"
       "0 0 "
    << irop
    << "      # kprlv kprlv2 irop\n"
       "0 5.1232 0.002  # ntype efac dxplt: no brackets\n"
       "1 0.02 0.004 0.000001\n"
       "0 0 0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0 0 0\n";
  for (int i = 0; i < 8; ++i) f << "0 0 0 0 0 0 0 0 0 0   # kread, kplot\n";
  // The views draw in colours up to 12; all black, so nothing they draw
  // shows on the black main window.
  f << "13   # nclr\n";
  // One black row for each of the 13 colours announced above.
  for (int i = 0; i < 13; ++i) f << "0 0 0\n";
  f << kprlv << "\n";
  return f.str();
}

std::string loaded_log(int kprlv) {
  return "vekbeg start: \n"
         "vekbeg(1): title1= shell-test \n"
         "vekbeg(2): title2= tiny \n"
         "vekbeg 20: new kprlv= " +
         std::to_string(kprlv) +
         "\n"
         "vekbeg end\n";
}

std::string started_log(int kprlv, int hmenum) {
  // The start's log continues the load's, so both share one text for the load.
  return loaded_log(kprlv) +
         "vekmn starting fpout\n"
         "vekmn after register class\n"
         "vekwndpr0 starting WM_CREATE\n"
         "vekwndpr1 hmenum= " +
         std::to_string(hmenum) +
         "\n"
         "vekmn after create window\n"
         "vekmn after update window\n";
}

int traced_hmenum(const std::string& log) {
  constexpr std::string_view key = "vekwndpr1 hmenum= ";
  const std::size_t at = log.find(key);
  if (at == std::string::npos) return -1;
  const char* const end = log.data() + log.size();
  int hmenum = -1;
  const auto [past, error] = std::from_chars(log.data() + at + key.size(), end, hmenum);
  // Accepts the number only with a newline right after it, so a line cut off in the middle of the
  // handle gives -1.
  return error == std::errc{} && past != end && *past == '\n' ? hmenum : -1;
}

}  // namespace shelltest
