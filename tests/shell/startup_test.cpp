// Start-up and its two early ends: a run file that cannot be loaded and a log
// that cannot be created.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/shell/tiny_run.h"
#include "tests/support/scratch.h"
#include "tests/support/tmpfs.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

// Each way a load can fail: the run file is missing, opens but gives no line
// (a folder), holds a line that does not convert, or has a plot step so fine
// that a view would sample billions of points.
struct FailedLoad {
  const char* name;
  void (*make)(const twtest::Scratch&);
  const char* read;     // the reader's lines before its trouble line
  const char* trouble;  // the trouble line, without its line feed
};

void PrintTo(const FailedLoad& c, std::ostream* os) {
  *os << c.name;
}

std::string tiny_with_line4(const std::string& line4) {
  std::string text = tiny_run_file(0, 66);
  const std::string shipped = "0 5.1232 0.002";
  return text.replace(text.find(shipped), shipped.size(), line4);
}

constexpr const char* kTitles =
    "vekbeg start: \n"
    "vekbeg(1): title1= shell-test \n"
    "vekbeg(2): title2= tiny \n";

const FailedLoad kFailedLoads[] = {
    {"Missing", [](const twtest::Scratch&) {}, "vekbeg start: \n",
     "vekbeg couldn't open twl.run= "},
    {"AFolder", [](const twtest::Scratch& s) { std::filesystem::create_directory(s / "twl.run"); },
     "vekbeg start: \n", "vekbeg(1): trouble from wtrdfil"},
    {"Malformed",
     [](const twtest::Scratch& s) { s.write("twl.run", tiny_with_line4("0 5.1232 x")); }, kTitles,
     "vekbeg(4): trouble nread= 2"},
    {"PlotStepTooFine",
     [](const twtest::Scratch& s) { s.write("twl.run", tiny_with_line4("0 5.1232 1e-9")); },
     kTitles, "vekbeg(4): trouble dxplt,nxplt= 1e-09 2400000001"},
};

class FailedLoadTest : public testing::TestWithParam<FailedLoad> {};

TEST_P(FailedLoadTest, ShowsTheBoxTellsWhyOnStandardErrorAndEndsWithOne) {
  const FailedLoad& c = GetParam();
  twtest::Scratch s;
  c.make(s);
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "state state.json\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.log, std::string(c.read) + c.trouble + "\nError reading run file\n");
  // The reason comes first, with the run file's path; then the box as ever.
  const std::string path = (std::filesystem::canonical(s.path()) / "twl.run").string();
  EXPECT_EQ(o.err, "tunwel: " + path + ": " + c.trouble +
                       "\n"
                       "TUNWEL Error: Error reading run file! This program will quit.\n" +
                       (s / "script").string() +
                       ": the program ended before line 1: 1 line was not played\n");
  EXPECT_EQ(o.out, "");
  // The program ends before it waits for input, so no window ever existed.
  EXPECT_FALSE(std::filesystem::exists(s / "state.json"));
}

INSTANTIATE_TEST_SUITE_P(Startup, FailedLoadTest, testing::ValuesIn(kFailedLoads),
                         [](const testing::TestParamInfo<FailedLoad>& test) {
                           return std::string(test.param.name);
                         });

// Each way the log cannot be created. Permissions do not stop root, so as
// root a read-only folder is a read-only mount.
struct UncreatableLog {
  const char* name;
  // Makes the folder to run in below the scratch folder, with a run file;
  // `skip` says why the case cannot be made here.
  void (*make)(const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip);
  int error;          // why the log cannot be created, as a user
  int error_as_root;  // and as root
  bool log_kept;      // a log "old" is there before and stays
};

void PrintTo(const UncreatableLog& c, std::ostream* os) {
  *os << c.name;
}

const std::filesystem::path kPlace = "place";

void read_only_place(const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk,
                     std::string& skip, bool with_log) {
  if (geteuid() == 0) {
    disk.emplace(s / kPlace, 1 << 20);
    if (!disk->mounted()) {
      skip = disk->why();
      return;
    }
  } else {
    std::filesystem::create_directory(s / kPlace);
  }
  s.write(kPlace / "twl.run", tiny_run_file(0, 66));
  if (with_log) s.write(kPlace / "vek.out", "old");
  if (geteuid() == 0) {
    if (!disk->make_read_only()) skip = "cannot mount the tmpfs read-only";
  } else if (with_log) {
    std::filesystem::permissions(s / kPlace / "vek.out", std::filesystem::perms::owner_read);
  } else {
    std::filesystem::permissions(
        s / kPlace, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
}

const UncreatableLog kUncreatableLogs[] = {
    {"AFolderInItsPlace",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>&, std::string&) {
       std::filesystem::create_directories(s / kPlace / "vek.out");
       s.write(kPlace / "twl.run", tiny_run_file(0, 66));
     },
     EISDIR, EISDIR, false},
    {"ALinkIntoAMissingFolder",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>&, std::string&) {
       std::filesystem::create_directory(s / kPlace);
       std::filesystem::create_symlink(s / "gone" / "vek.out", s / kPlace / "vek.out");
       s.write(kPlace / "twl.run", tiny_run_file(0, 66));
     },
     ENOENT, ENOENT, false},
    {"AReadOnlyFolder",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip) {
       read_only_place(s, disk, skip, false);
     },
     EACCES, EROFS, false},
    {"AReadOnlyLog",
     [](const twtest::Scratch& s, std::optional<twtest::Tmpfs>& disk, std::string& skip) {
       read_only_place(s, disk, skip, true);
     },
     EACCES, EROFS, true},
};

class UncreatableLogTest : public testing::TestWithParam<UncreatableLog> {};

// The program ends at once, before any window, with status 1 and the reason
// on standard error; the web display prints no address for a page that
// would be gone.
TEST_P(UncreatableLogTest, EndsAtOnceWithOneAndTheReason) {
  const UncreatableLog& c = GetParam();
  twtest::Scratch s;
  std::optional<twtest::Tmpfs> disk;
  std::string skip;
  c.make(s, disk, skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::filesystem::path place = std::filesystem::canonical(s / kPlace);
  const std::string said = "tunwel: " + (place / "vek.out").string() + ": " +
                           std::strerror(geteuid() == 0 ? c.error_as_root : c.error) + "\n";

  s.write("script", "state state.json\n");
  twtest::Outcome headless = twtest::run(
      {twtest::program("tunwel"), {"--headless", "script", "--dir", place.string()}, s.path()});
  EXPECT_EQ(headless.status, 1);
  EXPECT_EQ(headless.err, said + (s.path() / "script").string() +
                              ": the program ended before line 1: 1 line was not played\n");
  EXPECT_EQ(headless.out, "");
  EXPECT_FALSE(std::filesystem::exists(place / "state.json"));

  twtest::Outcome web =
      twtest::run({twtest::program("tunwel"), {"--port", "0", "--dir", place.string()}, s.path()});
  EXPECT_EQ(web.status, 1);
  EXPECT_EQ(web.err, said);
  EXPECT_EQ(web.out, "") << "no address";

  if (c.log_kept) {
    EXPECT_EQ(twtest::read_log(place), "old");
  }
  std::error_code ignored;  // so that the scratch folder can go
  std::filesystem::permissions(place, std::filesystem::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(Startup, UncreatableLogTest, testing::ValuesIn(kUncreatableLogs),
                         [](const testing::TestParamInfo<UncreatableLog>& test) {
                           return std::string(test.param.name);
                         });

TEST(Startup, LoadedRunFileStartsTheMainWindowAndLogsEachStep) {
  twtest::Scratch s;
  s.write("twl.run", tiny_run_file(0, 66));
  twtest::ScriptOutcome o = twtest::run_script(s.path(), "");
  EXPECT_EQ(o.status, 0);
  std::string log = o.log;
  int hmenum = traced_hmenum(log);
  EXPECT_GT(hmenum, 0) << log;
  EXPECT_EQ(log, started_log(0, hmenum));
}

}  // namespace
}  // namespace shelltest
