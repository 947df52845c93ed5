#include "shell/platform/display/web/quiet_connections.h"

#include <iterator>

namespace platform::web {

// In the order of `since`: nearly always at the end.
void QuietConnections::put(Quiet& c, std::list<Quiet*>& list, Clock::time_point since) {
  leave(c);
  auto at = list.end();
  while (at != list.begin() && (*std::prev(at))->since_ > since) --at;
  c.at_ = list.insert(at, &c);
  c.in_ = &list;
  c.since_ = since;
}

void QuietConnections::came(Quiet& c, Clock::time_point connected) {
  put(c, silent_, connected);
}

void QuietConnections::answered(Quiet& c, Clock::time_point now) {
  put(c, spoken_, now);
}

void QuietConnections::leave(Quiet& c) {
  if (!c.in_) return;
  c.in_->erase(c.at_);
  c.in_ = nullptr;
}

// The one quiet longest; none while that one has sent nothing within its
// grace, rather than one quiet for less time.
Quiet* QuietConnections::victim(Clock::time_point now) const {
  Quiet* silent = silent_.empty() ? nullptr : silent_.front();
  Quiet* spoken = spoken_.empty() ? nullptr : spoken_.front();
  if (spoken && (!silent || spoken->since_ < silent->since_)) return spoken;
  return silent && now - silent->since_ >= grace_ ? silent : nullptr;
}

QuietConnections::Clock::time_point QuietConnections::next_victim_at() const {
  return silent_.empty() ? Clock::time_point::max() : silent_.front()->since_ + grace_;
}

}  // namespace platform::web
