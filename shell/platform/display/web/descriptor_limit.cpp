/*
 * Lifts the process's open-file limit and turns a limit into a connection cap; the server passes
 * the first function's result to the second.
 */
#include "shell/platform/display/web/descriptor_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace platform::web {

std::size_t raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    // When the raise is refused, the old soft limit is the one returned.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : static_cast<std::size_t>(limit.rlim_cur);
}

std::size_t connection_cap(std::size_t descriptor_limit) {
  constexpr std::size_t reserve = 32;
  // A classroom's pages need a few hundred at most; each costs memory.
  constexpr std::size_t most = 2048;
  // 1024 gives 992. At 64 or below half is used, so 50 gives 25 and the subtraction cannot wrap.
  const std::size_t room =
      descriptor_limit > 2 * reserve ? descriptor_limit - reserve : descriptor_limit / 2;
  return std::clamp<std::size_t>(room, 1, most);
}

}  // namespace platform::web
