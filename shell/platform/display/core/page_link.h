// The seam between the display core and a transport (the WebSocket server,
// or the page itself in the in-browser build). The transport implements a
// PageLink for each page and the Transport's event loop; the core implements
// PageEvents and is told of everything that happens to a page. No call here
// calls back into its caller before it returns: a link's send and close take
// effect later, in the transport's event loop.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

using Clock = std::chrono::steady_clock;

// One message to a page; the bytes are shared by every page it goes to.
struct Message {
  std::shared_ptr<const std::string> bytes;
  bool binary = false;
};

// What one flush sends a page, in order; a transport writes it as one (the
// WebSocket as one bundle message of page_protocol.h when it holds several),
// so that a publish costs each page one write.
using Batch = std::vector<Message>;

enum class CloseReason {
  malformed,  // the page sent something that is not an action
  stalled,    // no write to the page has progressed for a long time
  behind,     // the page leaves too many answers unread
  ended,      // the program has ended (quietly: the page has been told)
};

// One page as the core sees it.
class PageLink {
 public:
  virtual ~PageLink() = default;
  // Queues a batch; ignored once the link is closing.
  virtual void send(Batch batch) = 0;
  // Nothing queued or being written: the page can take more at once.
  virtual bool ready() const = 0;
  // Closes this page's connection, and no other; sends nothing after.
  // `why` is the reason in words, for the lines a transport writes.
  virtual void close(CloseReason reason, const std::string& why) = 0;
  // Who the page is, for lines on standard error ("127.0.0.1:50412").
  virtual const std::string& name() const = 0;
};

// What a transport tells the core. A link is valid from opened() until
// closed() returns.
class PageEvents {
 public:
  virtual ~PageEvents() = default;
  virtual void opened(PageLink& page) = 0;
  // One whole message from the page; `text` false for a binary one.
  virtual void received(PageLink& page, std::string_view message, bool text) = 0;
  // One batch has been written to the page.
  virtual void wrote(PageLink& page) = 0;
  virtual void closed(PageLink& page) = 0;
};

// The transport's event loop, which the core turns while the program waits.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual Clock::time_point now() = 0;
  // Runs one piece of work that is ready now, without waiting; false when
  // none is.
  virtual bool poll_one() = 0;
  // Waits for one piece of work and runs it, or returns at `deadline`
  // (Clock::time_point::max(): no deadline); false when no work can ever
  // come again.
  virtual bool run_one_until(Clock::time_point deadline) = 0;
  // No new pages from now on (the program has ended).
  virtual void stop_accepting() = 0;
};

}  // namespace platform::display
