// A disk that fills while the log is written: the program goes on, says so
// once with the reason, and ends with status 1, whether the writes fail while
// start-up still buffers them or once every line goes to the file at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/tmpfs.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// Try energy at the finest trace level, bars moved: far more log than the
// small disk holds.
constexpr const char* kScript =
    "menu 141\nscroll 72 thumbposition 375\nscroll 70 thumbposition 44\nclick 700\n"
    "state state.json\n";
constexpr int kTraceLevel = 10;
constexpr std::size_t kDisk = 64 * 1024;

struct FullDisk {
  const char* name;
  // Makes dir/vek.out a link to where the log cannot be written whole;
  // `skip` says why the case cannot be made here.
  void (*make)(const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip);
  bool log_readable;  // the log can be read back (not /dev/full)
};

void PrintTo(const FullDisk& c, std::ostream* os) {
  *os << c.name;
}

void small_disk(const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip,
                bool filled) {
  disk.emplace(s / "disk", kDisk);
  if (!disk->mounted()) {
    skip = disk->why();
    return;
  }
  if (filled) disk->fill();
  fs::create_symlink(s / "disk" / "vek.out", s / "vek.out");
}

const FullDisk kFullDisks[] = {
    {"DevFull",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>&, std::string&) {
       fs::create_symlink("/dev/full", s / "vek.out");
     },
     false},
    {"FillsDuringTheRun",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip) {
       small_disk(s, disk, skip, false);
     },
     true},
    {"FullFromTheStart",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip) {
       small_disk(s, disk, skip, true);
     },
     true},
};

class FullDiskTest : public testing::TestWithParam<FullDisk> {};

TEST_P(FullDiskTest, TheProgramGoesOnSaysSoOnceAndEndsWithOne) {
  const FullDisk& c = GetParam();
  twtest::Scratch whole;  // the same run with room for its log
  twtest::write_shipped_run_file(whole.path(), kTraceLevel);
  const twtest::ScriptOutcome full = twtest::run_script(whole.path(), kScript);
  ASSERT_EQ(full.status, 0) << full.err;
  ASSERT_GT(full.log.size(), kDisk) << "the run must write more than the disk holds";

  twtest::Scratch s;
  std::optional<twtest::Tmpfs> disk;
  std::string skip;
  c.make(s, disk, skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  twtest::write_shipped_run_file(s.path(), kTraceLevel);
  const twtest::Outcome o = twtest::run(twtest::headless_run(s.path(), kScript));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "tunwel: " + (fs::canonical(s.path()) / "vek.out").string() + ": " +
                       std::strerror(ENOSPC) + "\n");
  EXPECT_EQ(o.out, "");
  // The program went on to the script's end.
  EXPECT_EQ(s.read("state.json"), whole.read("state.json"));
  if (c.log_readable) {
    const std::string cut = twtest::read_log(s.path());
    EXPECT_LT(cut.size(), full.log.size());
    EXPECT_EQ(cut, full.log.substr(0, cut.size())) << "what was written is the log's start";
  }
}

INSTANTIATE_TEST_SUITE_P(LogWriteFault, FullDiskTest, testing::ValuesIn(kFullDisks),
                         [](const testing::TestParamInfo<FullDisk>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
}  // namespace shelltest
