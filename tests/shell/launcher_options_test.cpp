// The launcher's own options; the program itself reads no command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace shelltest {
namespace {

// Starts the real tunwel with one set of options per case and checks the exit status, a piece of
// the message and that no vek.out appears. Help ends with 0 and its usage on standard output; the
// refused options end with 2 and their reason on standard error.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  // Null skips the check, so such a case makes no claim about that stream.
  const char* out_has;  // in standard output, or null
  const char* err_has;  // in standard error, or null
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.name;
}

class LauncherOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(LauncherOptions, ExitStatusAndMessage) {
  const OptionCase& c = GetParam();
  twtest::Scratch s;
  // The --listen cases name this folder with --dir, so that the address is what gets refused and
  // not the folder. MissingDirectory relies on "nowhere" not being created.
  std::filesystem::create_directory(s / "empty");
  twtest::Outcome o = twtest::run({twtest::program("tunwel"), c.args, s.path()});
  EXPECT_EQ(o.status, c.status);
  // The guard is needed because searching a string for a null pointer is undefined.
  if (c.out_has) {
    EXPECT_NE(o.out.find(c.out_has), std::string::npos) << o.out;
  }
  if (c.err_has) {
    EXPECT_NE(o.err.find(c.err_has), std::string::npos) << o.err;
  }
  // None of these gets as far as the program: no log anywhere.
  EXPECT_FALSE(std::filesystem::exists(s / "vek.out"));
  // A run that got past --listen would have changed to this folder, and its log would be here
  // instead of in the scratch folder.
  EXPECT_FALSE(std::filesystem::exists(s / "empty" / "vek.out"));
}

// The bad numbers fail in different ways: 70000 is all digits but above the highest port, 65535,
// while 80x and 2s begin with a valid number and must not be read as 80 and 2. A stall limit of 0
// is a number just below the lowest accepted, 1. No script x is ever written, so the --headless
// cases must be refused for their options before its absence matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherOptions,
    testing::Values(
        OptionCase{"Help", {"--help"}, 0, "usage: tunwel", nullptr},
        OptionCase{"UnknownOption", {"--headless", "x", "--fast"}, 2, nullptr, "usage: tunwel"},
        OptionCase{"MissingValue", {"--dir"}, 2, nullptr, "--dir needs a value"},
        OptionCase{"MissingDirectory",
                   {"--headless", "x", "--dir", "nowhere"},
                   2,
                   nullptr,
                   "cannot change to nowhere"},
        OptionCase{"PortOutOfRange", {"--port", "70000"}, 2, nullptr, "--port needs a number"},
        OptionCase{"PortNotANumber", {"--port", "80x"}, 2, nullptr, "--port needs a number"},
        OptionCase{"WebOptionWithHeadless",
                   {"--headless", "x", "--open"},
                   2,
                   nullptr,
                   "not for --headless"},
        OptionCase{"StallLimitNotANumber",
                   {"--stall-limit", "2s"},
                   2,
                   nullptr,
                   "--stall-limit needs a number of seconds from 1 to 86400, not 2s"},
        OptionCase{"StallLimitZero",
                   {"--stall-limit", "0"},
                   2,
                   nullptr,
                   "--stall-limit needs a number of seconds"},
        OptionCase{"StallLimitWithHeadless",
                   {"--headless", "x", "--stall-limit", "2"},
                   2,
                   nullptr,
                   "not for --headless"},
        OptionCase{"ListenNotAnAddress",
                   {"--listen", "classroom", "--dir", "empty"},
                   2,
                   nullptr,
                   "not an IP address"},
        OptionCase{"ListenOnEveryAddress",
                   {"--listen", "0.0.0.0", "--dir", "empty"},
                   2,
                   nullptr,
                   "give the address the pages will use"}),
    [](const testing::TestParamInfo<OptionCase>& test) { return test.param.name; });

}  // namespace
}  // namespace shelltest
