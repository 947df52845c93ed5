// A log that an earlier run left: the new run's log takes its place whole and
// keeps its mode, while a log that is a link is written through, the link and
// its target's other name kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenAndFinish = "menu 141\nclick 700\n";

TEST(OldLog, TheNewLogTakesItsPlaceWholeKeepingItsModeAndALinkIsWrittenThrough) {
  twtest::Scratch fresh;
  twtest::write_shipped_run_file(fresh.path());
  const twtest::ScriptOutcome expected = twtest::run_script(fresh.path(), kOpenAndFinish);
  ASSERT_EQ(expected.status, 0) << expected.err;

  // A longer log of another run, readable by its owner only.
  twtest::Scratch left;
  twtest::write_shipped_run_file(left.path());
  left.write("vek.out", std::string(expected.log.size() * 3, 'x'));
  fs::permissions(left / "vek.out", fs::perms::owner_read | fs::perms::owner_write);
  const twtest::ScriptOutcome again = twtest::run_script(left.path(), kOpenAndFinish);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.log, expected.log);
  EXPECT_EQ(fs::status(left / "vek.out").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A link to a file with a name of its own elsewhere.
  twtest::Scratch linked;
  twtest::write_shipped_run_file(linked.path());
  linked.write("kept.out", "an older log\n");
  fs::create_hard_link(linked / "kept.out", linked / "other-name.out");
  fs::create_symlink(linked / "kept.out", linked / "vek.out");
  const twtest::ScriptOutcome through = twtest::run_script(linked.path(), kOpenAndFinish);
  EXPECT_EQ(through.status, 0) << through.err;
  EXPECT_TRUE(fs::is_symlink(linked / "vek.out"));
  EXPECT_EQ(linked.read("kept.out"), expected.log);
  EXPECT_EQ(linked.read("other-name.out"), expected.log);
}

}  // namespace
}  // namespace shelltest
