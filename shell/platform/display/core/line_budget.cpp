/*
 * Prints lines to standard error up to a count per period; the rest are only counted, and a
 * summary hands that count over once.
 */
#include "shell/platform/display/core/line_budget.h"

#include <cstdio>

namespace platform::display {

bool LineBudget::take(Clock::time_point now, unsigned long& left_out) {
  left_out = 0;
  // A period starts with a line, not on a fixed grid: with 32 lines per 10 s from 0 s, a 33rd at 9
  // s is counted, and one at 10 s hands over 1.
  if (used_ == 0 || now - start_ >= period_) {
    left_out = take_left_out();
    start_ = now;
    used_ = 0;
  }
  if (used_ < lines_) {
    ++used_;
    return true;
  }
  ++left_out_;
  return false;
}

// Leaves the running period alone, so asking early frees no lines.
unsigned long LineBudget::take_left_out() {
  const unsigned long n = left_out_;
  left_out_ = 0;
  return n;
}

void RationedLines::write(Clock::time_point now, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  write(now, format, args);
  va_end(args);
}

void RationedLines::write(Clock::time_point now, const char* format, std::va_list args) {
  unsigned long left_out = 0;
  const bool written = budget_.take(now, left_out);
  tell(left_out);
  if (written) std::vfprintf(stderr, format, args);
}

void RationedLines::tell_left_out() {
  tell(budget_.take_left_out());
}

void RationedLines::tell(unsigned long left_out) const {
  if (left_out)
    std::fprintf(stderr, "web: %lu more lines about %s were left out\n", left_out, about_);
}

}  // namespace platform::display
