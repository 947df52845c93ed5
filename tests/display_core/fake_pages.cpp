#include "tests/display_core/fake_pages.h"

#include <zlib.h>

#include <algorithm>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/readings.h"
#include "shell/platform/resource/resources.h"
#include "tests/support/fresh_platform.h"

namespace platform::display {

void FakePage::send(Batch batch) {
  if (closing) return;
  in_flight.push_back(std::move(batch));
  std::size_t bytes = 0;
  for (const Batch& b : in_flight)
    for (const Message& m : b) bytes += m.bytes->size();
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
  for (const std::string& t : texts())
    if (nlohmann::json j = nlohmann::json::parse(t); j["t"] == "ack") out.push_back(j);
  return out;
}

void FakeLoop::at(Clock::duration after, std::function<void()> event) {
  events_.emplace_back(time + after, std::move(event));
}

void FakeLoop::message(FakePage& page, std::string text, Clock::duration after) {
  at(after, [this, &page, text] { core->received(page, text, true); });
}

// A write of a page that reads finishes: one piece of work.
bool FakeLoop::write_one() {
  for (FakePage* p : pages)
    if (p->reads && !p->in_flight.empty()) {
      p->writes.push_back(std::move(p->in_flight.front()));
      p->in_flight.pop_front();
      p->delivered.insert(p->delivered.end(), p->writes.back().begin(), p->writes.back().end());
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
  if (next == events_.end() || next->first > time) return false;
  auto event = std::move(next->second);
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
  time = std::max(time, deadline);
  return true;
}

namespace {

std::uint16_t u16(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at]) |
                                    static_cast<std::uint8_t>(m[at + 1]) << 8);
}

}  // namespace

void PageCanvas::paint(const std::string& m) {
  ASSERT_GE(m.size(), 8u);
  ASSERT_EQ(m[0], 'T');
  const int encoding = m[1], size = u16(m, 2), columns = u16(m, 4), count = u16(m, 6);
  ASSERT_GE(m.size(), 8u + 6u * count);
  ASSERT_GT(size, 0);
  ASSERT_GT(columns, 0);
  const std::string image = m.substr(8 + 6 * count);
  struct Block {
    int first, columns, rows;
  };
  std::vector<Block> blocks;
  for (int r = 0; r < count; ++r) {
    const Block b{u16(m, 8 + 6 * r), u16(m, 10 + 6 * r), u16(m, 12 + 6 * r)};
    ASSERT_TRUE(b.columns > 0 && b.rows > 0);
    ASSERT_LE(b.first % columns + b.columns, columns) << "a rectangle within the surface's width";
    blocks.push_back(b);
  }
  std::size_t pixels = 0;
  for (const Block& b : blocks) pixels += std::size_t{1} * b.columns * size * b.rows * size;
  // Each pixel's colour in block order, then laid out block by block.
  std::vector<std::uint8_t> rgb;
  if (encoding == 1) {
    ASSERT_EQ(image.size(), 4 * pixels) << "the image holds every block, nothing after them";
    for (std::size_t i = 0; i < pixels; ++i) {
      ASSERT_EQ(static_cast<std::uint8_t>(image[4 * i + 3]), 255) << "opaque";
      rgb.insert(rgb.end(), image.begin() + 4 * i, image.begin() + 4 * i + 3);
    }
  } else {
    ASSERT_EQ(encoding, 2);
    ASSERT_GE(image.size(), 4u);
    const int depth = image[0], deflated = image[1], colours = u16(image, 2);
    ASSERT_TRUE(depth == 1 || depth == 2 || depth == 4 || depth == 8);
    ASSERT_TRUE(deflated == 0 || deflated == 1);
    ASSERT_TRUE(colours >= 1 && colours <= 256 && colours <= (1 << depth));
    ASSERT_TRUE(depth == 1 || colours > (1 << (depth / 2))) << "the smallest depth";
    const std::size_t head = 4 + 3 * std::size_t{static_cast<unsigned>(colours)};
    ASSERT_GE(image.size(), head);
    std::string bits = image.substr(head);
    const std::size_t expected = pixels * depth / 8;
    if (deflated) {
      std::string inflated(expected, '\0');
      uLongf length = expected;
      ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                           reinterpret_cast<const Bytef*>(bits.data()), bits.size()),
                Z_OK);
      ASSERT_LT(bits.size(), expected) << "deflated only when that is smaller";
      inflated.resize(length);
      bits = inflated;
    }
    ASSERT_EQ(bits.size(), expected) << "every pixel's index, nothing after them";
    for (std::size_t i = 0; i < pixels; ++i) {
      const int byte = static_cast<std::uint8_t>(bits[i * depth / 8]);
      const int shift = 8 - depth - static_cast<int>(i * depth % 8);
      const int index = byte >> shift & ((1 << depth) - 1);
      ASSERT_LT(index, colours);
      rgb.insert(rgb.end(), image.begin() + 4 + 3 * index, image.begin() + 7 + 3 * index);
    }
  }
  std::size_t at = 0;
  for (const Block& b : blocks) {
    const int width = b.columns * size, height = b.rows * size;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x, at += 3) {
        const auto* p = &rgb[at];
        surface_.set_pixel(b.first % columns * size + x, b.first / columns * size + y,
                           RGB(p[0], p[1], p[2]));
      }
  }
}

::testing::AssertionResult same_pixels(const Surface& expected, const Surface& actual) {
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
  core.reset();
  pages.clear();
  twtest::reset_platform();
}

void CoreTest::make_core(std::unique_ptr<TileEncoder> encoder, Clock::duration stall_limit) {
  CoreOptions options;
  options.stall_limit = stall_limit;
  core = std::make_unique<DisplayCore>(loop, std::move(encoder), options);
  loop.core = core.get();
}

FakePage& CoreTest::open_page(std::string name) {
  pages.push_back(std::make_unique<FakePage>(std::move(name)));
  loop.pages.push_back(pages.back().get());
  core->opened(*pages.back());
  return *pages.back();
}

void CoreTest::close_page(FakePage& page) {
  core->closed(page);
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
  loop.message(page, R"({"do":"key","key":"enter"})", std::chrono::milliseconds(1));
  ASSERT_TRUE(core->wait_for_input());
}

}  // namespace platform::display
