// Lines on standard error about what connections do, kept small and few:
// anyone who can reach the server can make it refuse requests, so what a
// request names is cut short and made harmless for a terminal, and the lines
// of a kind are counted out per period, a summary telling how many were left
// out.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform::web {

// `text` as printable UTF-8 of at most about `max_bytes` bytes: control
// characters (C0, DEL, C1), backslashes and bytes that are not UTF-8 are
// written as \xNN (a backslash as \\); what is cut is marked with "...".
std::string printable(std::string_view text, std::size_t max_bytes);

class LineBudget {
 public:
  using Clock = std::chrono::steady_clock;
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

}  // namespace platform::web
