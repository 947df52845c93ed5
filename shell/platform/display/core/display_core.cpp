#include "shell/platform/display/core/display_core.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"

namespace platform::display {

namespace {

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

std::shared_ptr<const std::string> shared(std::string s) {
  return std::make_shared<const std::string>(std::move(s));
}

// Whole seconds as such, a shorter limit with its fraction ("30", "0.5").
std::string seconds_text(Clock::duration d) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::chrono::duration<double>(d).count());
  return text;
}

// Why a page is closed, in words.
std::string describe(CloseReason reason, Clock::duration stall_limit) {
  switch (reason) {
    case CloseReason::malformed:
      return "malformed message";
    case CloseReason::stalled:
      return "nothing could be written to it for " + seconds_text(stall_limit) + " s";
    case CloseReason::behind:
      return "it falls too far behind";
    case CloseReason::ended:
      return "the program has ended";
  }
  return "closed";
}

// The run file the program reads, twl.run in the working directory, as its
// recording names it: "" when it is no file that can be read (a folder, say,
// which the program itself refuses), and no more than a recording can hold.
std::string run_file_text() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file("twl.run", ec)) return "";
  std::FILE* file = std::fopen("twl.run", "rb");
  if (!file) return "";
  std::string text(ActionRecording::largest + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

}  // namespace

struct DisplayCore::Page {
  PageLink* link = nullptr;
  unsigned long actions = 0;        // received from the page
  unsigned long seen = 0;           // the page holds every tile stamped up to this
  StatePart state;                  // the last state it was sent
  unsigned long readings_seen = 0;  // it holds every readings part stamped up to this
  std::size_t told_pages = 0;       // the count of pages it was last sent
  std::vector<Shared> answers;      // waiting for its link
  Clock::time_point progress_at;    // of its link's last write
  bool recording_waiting = false;   // the recording is among its answers
  bool closing = false;
};

DisplayCore::DisplayCore(Transport& transport, std::unique_ptr<TileEncoder> encoder,
                         CoreOptions options)
    : transport_(transport),
      encoder_(std::move(encoder)),
      options_(options),
      recording_(run_file_text()),
      started_at_(transport.now()) {}

DisplayCore::~DisplayCore() = default;

DisplayCore::Page* DisplayCore::find(PageLink& link) {
  const auto it = by_link_.find(&link);
  return it == by_link_.end() ? nullptr : it->second;
}

void DisplayCore::opened(PageLink& link) {
  auto page = std::make_unique<Page>();
  page->link = &link;
  page->progress_at = transport_.now();
  by_link_[&link] = page.get();
  pages_.push_back(std::move(page));
  ++open_pages_;
  flush(*pages_.back());
  tell_page_count();
}

void DisplayCore::closed(PageLink& link) {
  if (const Page* page = find(link); page && !page->closing) --open_pages_;
  by_link_.erase(&link);
  std::erase_if(pages_, [&](const auto& p) { return p->link == &link; });
  std::erase_if(pending_, [&](const PendingAnswer& a) { return a.link == &link; });
  tell_page_count();
}

// Each page that can take it now hears the new count; the others when their
// links are ready again. Once the program has ended the count no longer
// matters, and the transport may be going.
void DisplayCore::tell_page_count() {
  if (ended_) return;
  for (std::size_t i = 0; i < pages_.size(); ++i) flush(*pages_[i]);
}

void DisplayCore::wrote(PageLink& link) {
  Page* page = find(link);
  if (!page) return;
  page->progress_at = transport_.now();
  flush(*page);
}

void DisplayCore::received(PageLink& link, std::string_view message, bool text) {
  Page* page = find(link);
  if (!page || page->closing) return;
  std::optional<Action> action = text ? parse_action(message) : std::nullopt;
  if (!action) return close(*page, CloseReason::malformed);
  take(*page, *action);
}

void DisplayCore::take(Page& page, const Action& action) {
  const unsigned long n = ++page.actions;
  // One recording at a time for each page: what it holds waiting stays
  // bounded by the one recording of up to 4 MB, which all pages share.
  if (action.kind == Action::Kind::recording) {
    if (page.recording_waiting)
      return answer(page,
                    ack_message(n, "the recording asked for before is not sent yet", 0, 0, 0));
    if (recording_version_ != recording_.version()) {
      recording_version_ = recording_.version();
      recording_text_ = shared(recording_.message());
    }
    page.recording_waiting = true;
    page.answers.push_back(recording_text_);
    return answer(page, ack_message(n, nullptr, 0, 0, 0));
  }
  const char* refused = nullptr;
  if (ended_ || stopped_) {
    refused = "the program has ended";
  } else if (action.kind == Action::Kind::ok) {
    if (box_ && !box_answered_)
      box_answered_ = true;
    else
      refused = "no message box is shown";
  } else if (box_) {
    refused = "a message box is shown";
  } else if (InputError e = take_action(action); e != InputError::none) {
    refused = describe(e);
  }
  if (refused) {
    if (options_.tell_refusals)
      refusals_.write(transport_.now(), "web: refused an action from %s: %s\n",
                      page.link->name().c_str(), refused);
    return answer(page, ack_message(n, refused, 0, 0, 0));
  }
  recording_.note(ms_between(started_at_, transport_.now()), action);
  if (action.kind == Action::Kind::ok) return answer(page, ack_message(n, nullptr, 0, 0, 0));
  fed_ = true;
  pending_.push_back(PendingAnswer{page.link, n, transport_.now()});
}

void DisplayCore::answer(Page& page, std::string text) {
  page.answers.push_back(shared(std::move(text)));
  if (page.answers.size() > max_unread_answers) return close(page, CloseReason::behind);
  flush(page);
}

void DisplayCore::close(Page& page, CloseReason reason) {
  if (page.closing) return;
  page.closing = true;
  --open_pages_;
  page.answers.clear();
  page.state.reset();
  page.link->close(reason, describe(reason, options_.stall_limit));
  tell_page_count();
}

void DisplayCore::publish() {
  const Clock::time_point start = transport_.now();
  const unsigned long before = picture_.stamp();
  const HWND window = main_window();
  if (Surface* surface = client_surface(window)) {
    // Another main window may hold anything outside its changed cells.
    if (window == picture_window_)
      picture_.take_changes(*surface);
    else
      picture_.take(*surface, Rect{0, 0, surface->width(), surface->height()});
    picture_window_ = window;
    surface->clear_damage();
  }
  const std::vector<ReadingsPart>& parts = readings_parts();
  readings_.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (readings_[i].first != parts[i].stamp)
      readings_[i] = {parts[i].stamp, shared(readings_message(parts[i].name, parts[i].text))};
  const unsigned long version = window_state_version();
  const auto old_state = state_;
  if (!state_ || version != state_version_ || extras_changed_) {
    state_version_ = version;
    extras_changed_ = false;
    state_ = state_parts(box_, ended_, stopped_);
    state_text_.reset();
    patches_.clear();
  }
  // What the pages that were up to date need, encoded once for all of them
  // and counted in the publishing time.
  if (picture_.stamp() != before) tiles_since(before);
  if (old_state && old_state != state_) patch_from(old_state);
  const Clock::time_point now = transport_.now();
  for (const PendingAnswer& a : pending_)
    for (auto& p : pages_)
      if (p->link == a.link && !p->closing)
        p->answers.push_back(shared(ack_message(a.n, nullptr, ms_between(a.fed_at, start),
                                                ms_between(start, now), send_ms_)));
  pending_.clear();
  published_at_ = now;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = *pages_[i];
    if (p.answers.size() > max_unread_answers)
      close(p, CloseReason::behind);
    else
      flush(p);
  }
  send_ms_ = ms_between(now, transport_.now());
}

const std::vector<DisplayCore::Shared>& DisplayCore::tiles_since(unsigned long seen) {
  if (encoded_stamp_ != picture_.stamp()) {
    encoded_.clear();
    encoded_stamp_ = picture_.stamp();
  }
  for (const auto& [from, messages] : encoded_)
    if (from == seen) return messages;
  std::vector<Shared> messages;
  for (std::string& m : encoder_->encode(picture_, picture_.changed_since(seen)))
    messages.push_back(shared(std::move(m)));
  encoded_.emplace_back(seen, std::move(messages));
  return encoded_.back().second;
}

DisplayCore::Shared DisplayCore::patch_from(const StatePart& from) {
  for (const auto& [origin, patch] : patches_)
    if (origin == from.get()) return patch;
  patches_.emplace_back(from.get(), shared(patch_message(*from, *state_)));
  return patches_.back().second;
}

// Sends the page everything it lacks, if its link can take it now.
void DisplayCore::flush(Page& page) {
  if (page.closing || !page.link->ready()) return;
  Batch batch;
  // Room for what a publish brings at most but the tiles: the state, the
  // readings, the count of pages and the answers.
  batch.reserve(3 + readings_.size() + page.answers.size());
  if (page.seen < picture_.stamp()) {
    for (const Shared& m : tiles_since(page.seen)) batch.push_back(Message{m, true});
    page.seen = picture_.stamp();
  }
  if (state_ && page.state != state_) {
    if (!page.state && !state_text_) state_text_ = shared(to_text(assemble(*state_)));
    batch.push_back(Message{page.state ? patch_from(page.state) : state_text_, false});
    page.state = state_;
  }
  const unsigned long seen = page.readings_seen;
  for (const auto& [stamp, message] : readings_)
    if (stamp > seen) {
      batch.push_back(Message{message, false});
      page.readings_seen = std::max(page.readings_seen, stamp);
    }
  if (const std::size_t n = open_pages_; page.told_pages != n) {
    batch.push_back(Message{shared(pages_message(n)), false});
    page.told_pages = n;
  }
  for (Shared& a : page.answers) batch.push_back(Message{std::move(a), false});
  page.answers.clear();
  page.recording_waiting = false;
  if (batch.empty()) return;
  page.progress_at = transport_.now();
  page.link->send(std::move(batch));
  // Only a link still writing can stall. One that took the batch at once
  // (the site's, headless) sets no deadline: the site's wait would keep a
  // timer, and with it a run the page has left, alive until then.
  if (!page.link->ready())
    stall_check_at_ = std::min(stall_check_at_, page.progress_at + options_.stall_limit);
}

// A page's progress only moves on, so the pages are looked at only once the
// earliest time one of them could have stalled has come: with many pages,
// each of a publish's writes would otherwise look at all of them.
void DisplayCore::close_stalled() {
  const Clock::time_point now = transport_.now();
  if (now < stall_check_at_) return;
  stall_check_at_ = Clock::time_point::max();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = *pages_[i];
    if (p.closing || p.link->ready()) continue;
    if (now - p.progress_at >= options_.stall_limit)
      close(p, CloseReason::stalled);
    else
      stall_check_at_ = std::min(stall_check_at_, p.progress_at + options_.stall_limit);
  }
}

// Runs the transport until something happened or a page may have stalled.
bool DisplayCore::turn() {
  const bool more = transport_.run_one_until(stall_check_at_);
  close_stalled();
  return more;
}

bool DisplayCore::all_sent() const {
  for (const auto& p : pages_)
    if (!p->closing && !p->link->ready()) return false;
  return true;
}

bool DisplayCore::wait_for_input() {
  fed_ = false;
  const Clock::time_point deadline = published_at_ + coalesce_window;
  for (int work = 0; !fed_ && !stopped_ && work < coalesce_work && transport_.now() < deadline &&
                     transport_.poll_one();
       ++work) {
  }
  if (fed_) return true;
  publish();
  while (!fed_ && !stopped_)
    if (!turn()) return false;
  return fed_;
}

void DisplayCore::show_message_box(const std::string& caption, const std::string& text) {
  box_ = MessageBoxShown{caption, text};
  box_answered_ = false;
  extras_changed_ = true;
  publish();
  while (!box_answered_ && !stopped_)
    if (!turn()) break;
  box_.reset();
  extras_changed_ = true;
}

void DisplayCore::stop(int signal) {
  if (!ended_ && !stopped_) stopped_ = signal;
}

void DisplayCore::program_ended(int status) {
  ended_ = stopped_ ? 128 + *stopped_ : status;
  extras_changed_ = true;
  publish();
  // Let every page hear of the end, then close them; bounded, so that a page
  // that reads nothing cannot hold the program.
  const Clock::time_point deadline = transport_.now() + end_grace;
  while (!all_sent() && transport_.now() < deadline && transport_.run_one_until(deadline)) {
  }
  transport_.stop_accepting();
  for (std::size_t i = 0; i < pages_.size(); ++i) close(*pages_[i], CloseReason::ended);
  while (!pages_.empty() && transport_.now() < deadline && transport_.run_one_until(deadline)) {
  }
  refusals_.tell_left_out();
}

}  // namespace platform::display
