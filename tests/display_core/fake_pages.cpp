/*
 * Runs a display core in a test without sockets or real time. What the core sends waits in a
 * page's queue until the loop, asked by the core for work, finishes one batch and reports it back;
 * page messages and other timed events come from the same loop, after any write that can finish.
 * The clock moves only when a wait reaches an event or its deadline, or a test sets it. Delivered
 * tile messages can then be painted onto a canvas and compared with the window's surface pixel by
 * pixel.
 */
#include "tests/display_core/fake_pages.h"

#include <algorithm>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/readings.h"
#include "shell/platform/resource/resources.h"
#include "tests/support/fresh_platform.h"
#include "tests/support/snapshots.h"

namespace platform::display {

void FakePage::send(Batch batch) {
  // A closing page drops what is sent, but batches queued before the close stay and can still be
  // written.
  if (closing) return;
  in_flight.push_back(std::move(batch));
  std::size_t bytes = 0;
  for (const Batch& b : in_flight)
    for (const Message& m : b) bytes += m.bytes->size();
  // The sum covers every queued batch, so 100 bytes waiting and 50 more make a peak of 150.
  // Measuring here is enough, since the queue grows nowhere else.
  most_in_flight = std::max(most_in_flight, bytes);
}

void FakePage::close(CloseReason closed_for, const std::string& text) {
  closing = true;
  reason = closed_for;
  why = text;
}

std::vector<std::string> FakePage::tiles() const {
  std::vector<std::string> out;
  for (const Message& m : delivered)
    if (m.binary) out.push_back(*m.bytes);
  return out;
}

std::vector<std::string> FakePage::texts() const {
  std::vector<std::string> out;
  for (const Message& m : delivered)
    if (!m.binary) out.push_back(*m.bytes);
  return out;
}

std::vector<nlohmann::json> FakePage::answers() const {
  std::vector<nlohmann::json> out;
  // A text that is not JSON makes parse throw, which fails the test rather than being skipped.
  for (const std::string& t : texts())
    if (nlohmann::json j = nlohmann::json::parse(t); j["t"] == "ack") out.push_back(j);
  return out;
}

void FakeLoop::at(Clock::duration after, std::function<void()> event) {
  events_.emplace_back(time + after, std::move(event));
}

void FakeLoop::message(FakePage& page, std::string text, Clock::duration after) {
  // The page is held by reference and must outlive the event; the core is looked up only when the
  // event runs, so it may have been replaced by then.
  at(after, [this, &page, text] { core->received(page, text, true); });
}

// A write of a page that reads finishes: one piece of work.
bool FakeLoop::write_one() {
  for (FakePage* p : pages)
    if (p->reads && !p->in_flight.empty()) {
      p->writes.push_back(std::move(p->in_flight.front()));
      p->in_flight.pop_front();
      p->delivered.insert(p->delivered.end(), p->writes.back().begin(), p->writes.back().end());
      // Told last, so that a core asking ready() already finds this batch gone from the queue.
      // Returning at once also means the walk over the pages never resumes after the core may have
      // changed something.
      core->wrote(*p);
      return true;
    }
  return false;
}

bool FakeLoop::poll_one() {
  ++turns;
  if (write_one()) return true;
  auto next = std::min_element(events_.begin(), events_.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
  // Polling never moves the clock: an event is taken only if already due. Among events of equal
  // time min_element gives the earliest added.
  if (next == events_.end() || next->first > time) return false;
  auto event = std::move(next->second);
  // Moved out and erased before it runs, because an event may add others and so reallocate the
  // vector.
  events_.erase(next);
  event();
  return true;
}

bool FakeLoop::run_one_until(Clock::time_point deadline) {
  ++turns;
  if (write_one()) return true;
  auto next = std::min_element(events_.begin(), events_.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
  if (next != events_.end() && next->first <= deadline) {
    // An event already overdue must not turn the clock back.
    time = std::max(time, next->first);
    auto event = std::move(next->second);
    events_.erase(next);
    event();
    return true;
  }
  if (deadline == Clock::time_point::max()) {
    // A real loop would wait here for ever: only a stop, which comes as an
    // event, could end the wait, and none is to come.
    if (!finished) ADD_FAILURE() << "the core waits with nothing to come and no deadline";
    waited_for_ever = true;
    return false;
  }
  // Nothing came in time, so the wait ends by jumping to the deadline; true here does not mean
  // that work was done.
  time = std::max(time, deadline);
  return true;
}

namespace {

// Low byte first: 0x2c 0x01 gives 300. The casts keep bytes above 127 from being sign-extended.
// The caller checks that both bytes exist.
std::uint16_t u16(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at]) |
                                    static_cast<std::uint8_t>(m[at + 1]) << 8);
}

}  // namespace

namespace {

// Raw RGBA's rectangles, found by searching all of them for the one a run
// continues: the one whose bottom row of tiles is just above the run's, with
// its first column and count.
struct Block {
  int first, columns, rows;
};
// With 4 columns, the runs (1, 2) and (5, 2) become one block at tile 1, 2 columns by 2 rows: 5
// has the same column as 1 and lies in row 1, just below the block's end. Blocks keep the order of
// their first runs, which is the order of their pixels in the image.
std::vector<Block> blocks_of(const std::string& m, int columns, int count) {
  std::vector<Block> blocks;
  for (int r = 0; r < count; ++r) {
    const int first = u16(m, 10 + 4 * r), n = u16(m, 12 + 4 * r);
    auto b = std::find_if(blocks.begin(), blocks.end(), [&](const Block& k) {
      return k.first % columns == first % columns && k.columns == n &&
             k.first / columns + k.rows == first / columns;
    });
    if (b != blocks.end())
      ++b->rows;
    else
      blocks.push_back(Block{first, n, 1});
  }
  return blocks;
}

}  // namespace

// A failed ASSERT returns from here at once, leaving whatever was painted before it.
void PageCanvas::paint(const std::string& m) {
  ASSERT_GE(m.size(), 10u);
  ASSERT_EQ(m[0], 'T');
  const int encoding = m[1], size = u16(m, 2), columns = u16(m, 4), image_columns = u16(m, 6);
  const int count = u16(m, 8);
  // Each run takes 4 bytes after the 10 of the header; this must hold before any run is read.
  ASSERT_GE(m.size(), 10u + 4u * count);
  ASSERT_GT(size, 0);
  const std::string image = m.substr(10 + 4 * count);
  for (int r = 0; r < count; ++r) {
    const int first = u16(m, 10 + 4 * r), n = u16(m, 12 + 4 * r);
    // With 4 columns, a run of 2 from tile 3 would end in the next row and is refused.
    ASSERT_EQ(first / columns, (first + n - 1) / columns) << "a run within one row of tiles";
  }
  if (encoding == 1) {
    ASSERT_EQ(image_columns, 0);
    // Runs on across blocks: each holds its pixels row by row over its full width, not tile by
    // tile.
    std::size_t at = 0;
    for (const Block& b : blocks_of(m, columns, count)) {
      const int width = b.columns * size, height = b.rows * size;
      ASSERT_LE(at + std::size_t{4} * width * height, image.size())
          << "the image holds every block";
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 4) {
          const auto* p = reinterpret_cast<const std::uint8_t*>(&image[at]);
          ASSERT_EQ(p[3], 255) << "opaque";
          // With 4 columns and 16-pixel tiles, a block from tile 5 starts at pixel 16,16.
          surface_.set_pixel(b.first % columns * size + x, b.first / columns * size + y,
                             RGB(p[0], p[1], p[2]));
        }
    }
    ASSERT_EQ(at, image.size()) << "nothing after the blocks";
    return;
  }
  ASSERT_EQ(encoding, 0);
  ASSERT_GT(image_columns, 0);
  const int width = image_columns * size;
  const twtest::Image png =
      twtest::decode_png(std::vector<std::uint8_t>(image.begin(), image.end()));
  ASSERT_EQ(png.width, width);
  const std::vector<std::uint8_t>& rgb = png.rgb;
  const int height = static_cast<int>(rgb.size() / 3 / width);
  // Counts tiles across all runs, as the image packs them without gaps whatever their place in the
  // window. With 3 image columns, k = 4 is the square in column 1, row 1.
  int k = 0;
  for (int r = 0; r < count; ++r) {
    const int first = u16(m, 10 + 4 * r), n = u16(m, 12 + 4 * r);
    for (int t = first; t < first + n; ++t, ++k) {
      const int sx = k % image_columns * size, sy = k / image_columns * size;
      ASSERT_LE(sy + size, height) << "the image holds every square";
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const std::uint8_t* p = &rgb[(static_cast<std::size_t>(sy + y) * width + sx + x) * 3];
          surface_.set_pixel(t % columns * size + x, t / columns * size + y, RGB(p[0], p[1], p[2]));
        }
    }
  }
}

::testing::AssertionResult same_pixels(const Surface& expected, const Surface& actual) {
  // Must come first, as the loops use the expected size to read both surfaces.
  if (expected.width() != actual.width() || expected.height() != actual.height())
    return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (expected.get_pixel(x, y) != actual.get_pixel(x, y))
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << ": expected " << std::hex << expected.get_pixel(x, y)
               << ", page has " << actual.get_pixel(x, y);
  return ::testing::AssertionSuccess();
}

// The readings channel is the program's: each test starts with none and
// nothing that takes commands.
void CoreTest::SetUp() {
  twtest::reset_platform();
  reset_readings();
  SetReadingsPublisher(nullptr);
  SetReadingsProc(nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "coretest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  main = CreateWindowExA(0, "coretest", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768,
                         0, 0, program_instance(), nullptr);
  ASSERT_NE(client_surface(main), nullptr);
  make_core(rgba_tile_encoder());
}

void CoreTest::TearDown() {
  // The core goes while the pages it was given still exist.
  core.reset();
  pages.clear();
  twtest::reset_platform();
}

void CoreTest::make_core(std::unique_ptr<TileEncoder> encoder, Clock::duration stall_limit) {
  CoreOptions options;
  options.stall_limit = stall_limit;
  core = std::make_unique<DisplayCore>(loop, std::move(encoder), options);
  // Replacing the core destroys the old one, so the loop must be pointed at the new one. Pages
  // already open are not announced to it.
  loop.core = core.get();
}

FakePage& CoreTest::open_page(std::string name) {
  pages.push_back(std::make_unique<FakePage>(std::move(name)));
  // Pages are held by pointer, so this address and the returned reference survive the vector's
  // growth.
  loop.pages.push_back(pages.back().get());
  core->opened(*pages.back());
  return *pages.back();
}

void CoreTest::close_page(FakePage& page) {
  core->closed(page);
  // Its writes no longer finish, but the page itself lives until TearDown, so a test can still
  // read what it received.
  std::erase(loop.pages, &page);
}

Surface& CoreTest::surface() {
  return *client_surface(main);
}

void CoreTest::fill(const Rect& r, COLORREF colour) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) surface().set_pixel(x, y, colour);
  surface().add_damage(r);
}

void CoreTest::program_round(FakePage& page) {
  loop.time += std::chrono::milliseconds(50);  // a user's pace: no grouping
  // Queued before the wait, so that the loop has an event to reach: from time T, the key arrives
  // at T + 51 ms.
  loop.message(page, R"({"do":"key","key":"enter"})", std::chrono::milliseconds(1));
  ASSERT_TRUE(core->wait_for_input());
}

}  // namespace platform::display
