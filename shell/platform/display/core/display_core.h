// The display's own rules, whatever carries them to the pages: the set of
// pages and what each has been sent, publishing the state and the picture,
// taking actions in the order they arrive with their checks and answers,
// grouping the actions that wait, the message box, and the end of the
// program. A transport (page_link.h) moves the messages and turns the event
// loop; the core knows nothing of sockets and runs on the program's thread.
//
// What a page is sent: on opening, the whole picture, state and readings;
// after that, at each publish, the tiles that changed since what it was
// last sent, the state as a patch when it changed, the parts of the
// readings that changed (a large part that stays, such as the chart, is not
// sent again), and the answers to its actions, in one batch (one write). Each page also hears how
// many pages are open, when it opens and whenever that changes. A page
// whose link is busy is sent nothing until its link is ready again, and
// then only the latest picture, state and readings, so a page that falls
// behind costs no memory beyond what its link holds in flight.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/platform/display/core/action_recording.h"
#include "shell/platform/display/core/line_budget.h"
#include "shell/platform/display/core/page_link.h"
#include "shell/platform/display/core/page_protocol.h"
#include "shell/platform/display/core/tile_encoding.h"
#include "shell/platform/display/core/tile_picture.h"
#include "shell/platform/display/display.h"
#include "shell/platform/winapi.h"

namespace platform::display {

struct CoreOptions {
  // A page whose link has written nothing for this long while it had
  // something to write is closed.
  static constexpr Clock::duration default_stall_limit = std::chrono::seconds(30);
  Clock::duration stall_limit = default_stall_limit;
  // Refused actions are told on standard error, rationed; a transport that
  // tells them itself (the headless script's failed line) does without.
  bool tell_refusals = true;
};

class DisplayCore final : public Display, public PageEvents {
 public:
  // While actions arrive faster than pictures can be sent, those already
  // waiting go to the program first, for at most this long, so that one
  // picture shows several of them; every action still reaches the program.
  static constexpr auto coalesce_window = std::chrono::milliseconds(40);
  // The grouping also ends after this many pieces of other work (a page's
  // write, a request for a file): a client that always has work waiting
  // cannot hold the picture back.
  static constexpr int coalesce_work = 16;
  // For the pages to hear of the end before their links are closed.
  static constexpr auto end_grace = std::chrono::seconds(2);
  // A page that leaves more answers than this unread is closed.
  static constexpr std::size_t max_unread_answers = 4096;

  DisplayCore(Transport& transport, std::unique_ptr<TileEncoder> encoder, CoreOptions options = {});
  ~DisplayCore() override;

  bool wait_for_input() override;
  void show_message_box(const std::string& caption, const std::string& text) override;
  void program_ended(int status) override;

  // The process was told to stop (SIGTERM and the like): the waits end, no
  // input comes any more, and the end is told to the pages as the program
  // stopped by that signal, with exit status 128 + signal.
  void stop(int signal);
  std::optional<int> stopped_by() const { return stopped_; }

  void opened(PageLink& link) override;
  void received(PageLink& link, std::string_view message, bool text) override;
  void wrote(PageLink& link) override;
  void closed(PageLink& link) override;

  std::size_t page_count() const { return pages_.size(); }

 private:
  struct Page;
  struct PendingAnswer {
    PageLink* link;
    unsigned long n;
    Clock::time_point fed_at;
  };
  using Shared = std::shared_ptr<const std::string>;

  Page* find(PageLink& link);
  void take(Page& page, const Action& action);
  void answer(Page& page, std::string text);
  void close(Page& page, CloseReason reason);
  void publish();
  void flush(Page& page);
  const std::vector<Shared>& tiles_since(unsigned long seen);
  Shared patch_from(const StatePart& from);
  bool turn();
  void tell_page_count();
  void close_stalled();
  bool all_sent() const;

  Transport& transport_;
  std::unique_ptr<TileEncoder> encoder_;
  CoreOptions options_;
  std::vector<std::unique_ptr<Page>> pages_;  // in the order they opened
  // The same by their links, and how many of them are not closing: a write
  // to one of many pages looks at no other.
  std::unordered_map<const PageLink*, Page*> by_link_;
  std::size_t open_pages_ = 0;
  // No page can have stalled before this (max: none is writing).
  Clock::time_point stall_check_at_ = Clock::time_point::max();

  TilePicture picture_;
  HWND picture_window_ = 0;
  // Encodings of the latest picture's tiles, by what the page was last sent.
  unsigned long encoded_stamp_ = 0;
  std::vector<std::pair<unsigned long, std::vector<Shared>>> encoded_;

  // The last published state message, as parts that the earlier versions
  // the pages hold share with it where nothing changed.
  StatePart state_;
  Shared state_text_;                                         // made when a page first needs it
  std::vector<std::pair<const StateNode*, Shared>> patches_;  // to state_, by origin
  unsigned long state_version_ = 0;
  bool extras_changed_ = false;  // the message box or the end changed
  // Each part of the readings as its latest message, with the part's stamp.
  std::vector<std::pair<unsigned long, Shared>> readings_;

  bool fed_ = false;                    // an action reached the program during this wait
  std::vector<PendingAnswer> pending_;  // answered when the next picture is published
  Clock::time_point published_at_{};
  double send_ms_ = 0;  // handing the last publish to the pages took this long

  ActionRecording recording_;
  Clock::time_point started_at_;
  Shared recording_text_;  // its message, made anew when it has changed
  std::size_t recording_version_ = 0;

  std::optional<MessageBoxShown> box_;
  bool box_answered_ = false;
  std::optional<int> ended_;
  std::optional<int> stopped_;
  // A page can send refused actions without end.
  RationedLines refusals_{"refused actions"};
};

}  // namespace platform::display
