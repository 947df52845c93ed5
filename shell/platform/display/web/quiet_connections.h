// Which connection goes when the server holds as many as it may: among those
// that have not shown the access token, the one that has sent nothing for
// longest (since it came, or since its last answer). One whose request is
// being handled does not go. One that has sent nothing yet is kept for a
// grace period after it came, so that a page on a busy machine has time to
// send its request however many silent connections keep coming: while the
// one quiet longest is in its grace, no one goes, and the server waits
// before it takes another. The grace counts from the connection's start,
// which may have waited in the system's queue, silent, before it was taken.
#pragma once

#include <chrono>
#include <list>

namespace platform::web {

class QuietConnections;

// A connection as this policy sees it; the server's connections derive from it.
class Quiet {
 private:
  friend class QuietConnections;
  std::list<Quiet*>* in_ = nullptr;  // which of the two lists, while it may go
  std::list<Quiet*>::iterator at_;
  std::chrono::steady_clock::time_point since_;  // quiet since then
};

class QuietConnections {
 public:
  using Clock = std::chrono::steady_clock;
  explicit QuietConnections(Clock::duration grace) : grace_(grace) {}

  // A new connection, silent so far, connected at `connected` (which may be
  // before it was taken from the system's queue).
  void came(Quiet& c, Clock::time_point connected);
  // Its request is answered, and it waits for the next: quiet from now.
  void answered(Quiet& c, Clock::time_point now);
  // Its request is being handled, it showed the token, or it is gone.
  void leave(Quiet& c);

  // The connection to close at `now` to make room; null when there is none
  // outside its grace.
  Quiet* victim(Clock::time_point now) const;
  // When the first silent one's grace ends (time_point::max() when none is
  // silent): the earliest a victim can be found when there is none now.
  Clock::time_point next_victim_at() const;

 private:
  void put(Quiet& c, std::list<Quiet*>& list, Clock::time_point since);

  Clock::duration grace_;
  std::list<Quiet*> silent_;  // never sent anything, in the order they came
  std::list<Quiet*> spoken_;  // in the order of their last answer
};

}  // namespace platform::web
