// Child processes: what they get (arguments as they are, an empty standard
// input, a working directory), what comes back (status, both streams in
// full), and the time limit.
#include "tests/support/process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "tests/support/scratch.h"

namespace twtest {
namespace {

Command shell(const std::string& script, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"-c", script, "sh"};
  args.insert(args.end(), more.begin(), more.end());
  return Command{"/bin/sh", args, ""};
}

TEST(Process, StatusAndBothStreams) {
  const struct {
    const char* script;
    int status;
    std::string out, err;
  } cases[] = {
      {"printf out; printf err >&2", 0, "out", "err"},
      {"exit 3", 3, "", ""},
      {"kill -TERM $$", 128 + SIGTERM, "", ""},
      {"cat; echo done", 0, "done\n", ""},  // the input is empty, not the test's own
  };
  for (const auto& c : cases) {
    const Outcome o = run(shell(c.script));
    EXPECT_EQ(o.status, c.status) << c.script;
    EXPECT_EQ(o.out, c.out) << c.script;
    EXPECT_EQ(o.err, c.err) << c.script;
    EXPECT_FALSE(o.timed_out) << c.script;
  }
}

TEST(Process, ArgumentsArriveAsTheyAre) {
  const Outcome o = run(shell("printf '%s|' \"$@\"", {"a b", "'q'", "$HOME", "", "*"}));
  EXPECT_EQ(o.out, "a b|'q'|$HOME||*|");
}

// Far more than a pipe holds, on the error stream first: reading one
// stream to its end before the other would never end.
TEST(Process, LongOutputOnBothStreams) {
  const Outcome o =
      run(shell("head -c 300000 /dev/zero >&2; head -c 200000 /dev/zero; echo end >&2"));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.size(), 200000u);
  EXPECT_EQ(o.err.size(), 300004u);
}

TEST(Process, RunsInItsWorkingDirectory) {
  const Scratch dir;
  Command pwd = shell("pwd -P");
  pwd.dir = dir.path();
  EXPECT_EQ(run(pwd).out, std::filesystem::canonical(dir.path()).string() + "\n");
  pwd.dir = dir / "missing";
  const Outcome o = run(pwd);
  EXPECT_EQ(o.status, 127);
  EXPECT_NE(o.err.find("cannot change to"), std::string::npos) << o.err;
}

TEST(Process, MissingProgram) {
  const Outcome o = run(Command{"/nonexistent/program", {}, ""});
  EXPECT_EQ(o.status, 127);
  EXPECT_NE(o.err.find("cannot run /nonexistent/program"), std::string::npos) << o.err;
}

// A run past its limit is killed and fails the test that ran it.
TEST(Process, KilledAtTheTimeLimit) {
  Command hang = shell("echo started; sleep 60");
  hang.limit = std::chrono::milliseconds(300);
  testing::TestPartResultArray failures;
  Outcome o;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    o = run(hang);
  }
  EXPECT_TRUE(o.timed_out);
  EXPECT_EQ(o.status, 128 + SIGKILL);
  EXPECT_EQ(o.out, "started\n");
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("sh ran longer than"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

// What the child started may hold its streams open after it ended: the run
// ends with the child, at the latest at the limit.
TEST(Process, EndsWithTheChildWhatItStartedMayOutliveIt) {
  Command leaves = shell("echo parent; sleep 3 & exit 5");
  leaves.limit = std::chrono::milliseconds(300);
  const Outcome o = run(leaves);
  EXPECT_FALSE(o.timed_out);
  EXPECT_EQ(o.status, 5);
  EXPECT_EQ(o.out, "parent\n");
}

}  // namespace
}  // namespace twtest
