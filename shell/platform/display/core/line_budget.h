// Lines on standard error that others can make the display write (about
// requests, connections, refused actions), counted out per period: anyone who
// can reach the display could otherwise fill standard error. What is left out
// is told in a summary line.
#pragma once

#include <chrono>
#include <cstdarg>

#include "shell/platform/display/core/page_link.h"

namespace platform::display {

constexpr unsigned lines_per_period = 32;
constexpr auto log_period = std::chrono::seconds(10);

class LineBudget {
 public:
  LineBudget(unsigned lines, Clock::duration period) : lines_(lines), period_(period) {}

  // Whether one more line may be written at `now`. The count of lines left
  // out in the periods before, to be told first, is handed over in
  // `left_out` (0: none).
  bool take(Clock::time_point now, unsigned long& left_out);
  // The lines left out so far and not yet told; hands them over.
  unsigned long take_left_out();

 private:
  unsigned lines_;
  Clock::duration period_;
  Clock::time_point start_{};
  unsigned used_ = 0;
  unsigned long left_out_ = 0;
};

// Lines of one kind, lines_per_period a log_period; those left out are told
// as "web: N more lines about <about> were left out" before the next line
// written, or when asked.
class RationedLines {
 public:
  explicit RationedLines(const char* about) : about_(about) {}

  void write(Clock::time_point now, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void write(Clock::time_point now, const char* format, std::va_list args)
      __attribute__((format(printf, 3, 0)));
  void tell_left_out();

 private:
  void tell(unsigned long left_out) const;

  const char* about_;
  LineBudget budget_{lines_per_period, log_period};
};

}  // namespace platform::display
