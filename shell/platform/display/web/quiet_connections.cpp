#include "shell/platform/display/web/quiet_connections.h"

namespace platform::web {

void QuietConnections::put(Quiet& c, std::list<Quiet*>& list, Clock::time_point now) {
  leave(c);
  c.at_ = list.insert(list.end(), &c);
  c.in_ = &list;
  c.since_ = now;
}

void QuietConnections::came(Quiet& c, Clock::time_point now) {
  put(c, silent_, now);
}

void QuietConnections::answered(Quiet& c, Clock::time_point now) {
  put(c, spoken_, now);
}

void QuietConnections::leave(Quiet& c) {
  if (!c.in_) return;
  c.in_->erase(c.at_);
  c.in_ = nullptr;
}

Quiet* QuietConnections::victim(Clock::time_point now) const {
  Quiet* silent =
      !silent_.empty() && now - silent_.front()->since_ >= grace_ ? silent_.front() : nullptr;
  Quiet* spoken = spoken_.empty() ? nullptr : spoken_.front();
  if (silent && spoken) return silent->since_ <= spoken->since_ ? silent : spoken;
  return silent ? silent : spoken;
}

QuietConnections::Clock::time_point QuietConnections::next_victim_at() const {
  return silent_.empty() ? Clock::time_point::max() : silent_.front()->since_ + grace_;
}

}  // namespace platform::web
