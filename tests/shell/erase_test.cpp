// A view command erases the whole client area with the run file's raster
// operation before the view opens.
#include <gtest/gtest.h>

#include <vector>

#include "shell/platform/winapi.h"
#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/snapshots.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

struct EraseCase {
  const char* name;
  DWORD irop;
  const char* script;
  // Each snapshot of the script and the one colour that fills it.
  std::vector<std::pair<const char*, unsigned char>> snapshots;
};

void PrintTo(const EraseCase& c, std::ostream* os) {
  *os << c.name;
}

class Erase : public testing::TestWithParam<EraseCase> {};

TEST_P(Erase, SnapshotIsOneColour) {
  const EraseCase& c = GetParam();
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, c.irop));
  twtest::Outcome o = twtest::run_script(s.path(), c.script);
  ASSERT_EQ(o.status, 0) << o.err;
  for (const auto& [file, level] : c.snapshots) {
    twtest::Image p = twtest::read_png(s / file);
    ASSERT_EQ(p.width, 1024) << file;
    ASSERT_EQ(p.height, 768) << file;
    std::size_t other = 0;
    for (unsigned char v : p.rgb) other += v != level;
    EXPECT_EQ(other, 0u) << file << " should be all " << int(level);
  }
}

// The tiny run file has no colours and no graphs, so the views draw nothing
// that shows: the snapshots see the erase alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Erase,
    testing::Values(EraseCase{"Blackness", BLACKNESS, "menu 141\nsnapshot a.png\n", {{"a.png", 0}}},
                    EraseCase{
                        "Whiteness", WHITENESS, "menu 151\nsnapshot a.png\n", {{"a.png", 255}}},
                    // Each erase inverts what the last one left.
                    EraseCase{"InvertTwice",
                              DSTINVERT,
                              "menu 151\nsnapshot a.png\nclick 500\nmenu 161\nsnapshot b.png\n",
                              {{"a.png", 255}, {"b.png", 0}}}),
    [](const testing::TestParamInfo<EraseCase>& test) { return test.param.name; });

}  // namespace
}  // namespace shelltest
