/*
 * Looks for xdg-open along PATH, then runs it from a grandchild process, so that the caller waits
 * only for a short-lived middle process.
 */
#include "shell/platform/display/web/open_in_browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform::web {

namespace {

bool on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    std::string_view dir = dirs.substr(0, dirs.find(':'));
    std::string candidate = std::string(dir) + "/" + std::string(program);
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return true;
    // Drops the entry and its colon; the last entry may have no colon, so the count is capped at
    // what is left.
    dirs.remove_prefix(std::min(dirs.size(), dir.size() + 1));
  }
  return false;
}

}  // namespace

bool open_in_browser(const std::string& address) {
  if (!on_path("xdg-open")) return false;
  // Fork twice so that the browser's launcher is never our child to reap and
  // its output does not mix with ours.
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      execlp("xdg-open", "xdg-open", address.c_str(), static_cast<char*>(nullptr));
    }
    // Reached by the middle process at once, and by the grandchild if exec fails. _exit leaves the
    // stdio buffers copied from the parent unflushed.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return true;
}

}  // namespace platform::web
