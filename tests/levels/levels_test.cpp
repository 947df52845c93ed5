// tunwel-levels in a scratch working directory: its table, its options and
// its answer to a run file that does not load.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> fields(const std::string& line, char sep) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string x; std::getline(in, x, sep);) f.push_back(x);
  return f;
}

struct Outcome {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

class LevelsTest : public ::testing::Test {
 protected:
  void shipped() { twtest::write_shipped_run_file(dir_.path()); }
  // tunwel-levels with these arguments, separated by spaces.
  Outcome run(const std::string& args) {
    const twtest::Outcome o =
        twtest::run({twtest::program("tunwel-levels"), fields(args, ' '), dir_.path()});
    return Outcome{o.status, fields(o.out, '\n'), o.err};
  }
  twtest::Scratch dir_;
};

bool startswith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// Every position and every state a view can ask for: 42 states x 1001.
TEST_F(LevelsTest, WholeTable) {
  shipped();
  const Outcome r = run("");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u + 42042u);
  EXPECT_EQ(r.lines[0], "pos\txwid\titype\tband\tist\tenergy");
  EXPECT_TRUE(startswith(r.lines[1], "0\t0.02000\t0\t0\t0\t")) << r.lines[1];
  EXPECT_TRUE(startswith(r.lines.back(), "1000\t0.10000\t4\t1\t7\t")) << r.lines.back();
  // States in order at each position: one well 2, two wells 4, then 8, 12, 16.
  const int counts[] = {2, 4, 8, 12, 16};
  size_t at = 1;
  for (int t = 0; t < 5; t++)
    for (int i = 0; i < counts[t]; i++, at++) {
      const std::vector<std::string> f = fields(r.lines[at], '\t');
      ASSERT_EQ(f.size(), 6u) << r.lines[at];
      EXPECT_EQ(f[2], std::to_string(t));
      EXPECT_EQ(f[5].size() - f[5].find('.') - 1, 10u) << f[5];  // "%.10f"
    }
  EXPECT_TRUE(fs::exists(dir_ / "tunwel-levels.log"));
  EXPECT_FALSE(fs::exists(dir_ / "vek.out"));
}

TEST_F(LevelsTest, ChosenPositionsAsCsv) {
  shipped();
  const Outcome r = run("--pos 1000 --csv --pos 125");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u + 2 * 42u);
  EXPECT_EQ(r.lines[0], "pos,xwid,itype,band,ist,energy");
  EXPECT_TRUE(startswith(r.lines[1], "1000,0.10000,0,0,0,")) << r.lines[1];
  EXPECT_TRUE(startswith(r.lines[43], "125,0.03000,0,0,0,")) << r.lines[43];
  EXPECT_EQ(fields(r.lines[43], ',').size(), 6u);
}

TEST_F(LevelsTest, BadOptions) {
  shipped();
  for (const char* args : {"--pos", "--pos 1001", "--pos -1", "--pos 3x", "--tsv"}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
  }
}

// A run file that does not load: the reader's trouble line, status 1.
TEST_F(LevelsTest, RunFileThatDoesNotLoad) {
  struct Case {
    const char* text;  // nullptr: no run file at all
    const char* err;
  };
  const Case cases[] = {
      {"T1\nT2\n0 0\n", "vekbeg(3): trouble nread= 2\n"},
      {"T1\nT2\n0 0 66\n5 5.1232 0.002\n", "vekbeg 7: trouble from wtrdfil\n"},
      {nullptr, "vekbeg couldn't open twl.run= \n"},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "twl.run");
    if (c.text != nullptr) dir_.write("twl.run", c.text);
    const Outcome r = run("");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.err, c.err);
  }
}

// A log that cannot be made or written: told once with its reason, status 1;
// a log cut short still leaves the whole table.
TEST_F(LevelsTest, LogThatFails) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& log);
    int error;
    size_t lines;  // of standard output
  };
  const Case cases[] = {
      {"folder", [](const fs::path& log) { fs::create_directory(log); }, EISDIR, 0},
      {"full disk", [](const fs::path& log) { fs::create_symlink("/dev/full", log); }, ENOSPC,
       1 + 42},
  };
  shipped();
  for (const Case& c : cases) {
    const fs::path log = dir_ / "tunwel-levels.log";
    fs::remove_all(log);
    c.make(log);
    const Outcome r = run("--pos 0");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, "tunwel: " + (fs::canonical(dir_.path()) / log.filename()).string() + ": " +
                         std::strerror(c.error) + "\n")
        << c.name;
    EXPECT_EQ(r.lines.size(), c.lines) << c.name;
  }
}

// The tools solve and never draw: they need none of the font, picture or
// compression libraries, whose loading took most of a short run's start-up.
TEST(ToolLibraries, NoFontsPicturesOrCompression) {
  for (const char* tool : {"tunwel-levels", "tunwel-brackets"}) {
    const twtest::Outcome o =
        twtest::run({"/usr/bin/readelf", {"-d", twtest::program(tool).string()}, {}});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("[libc.so"), std::string::npos) << o.out;  // the list of needs
    for (const char* lib : {"fontconfig", "freetype", "png", "brotli", "expat", "[libz."})
      EXPECT_EQ(o.out.find(lib), std::string::npos) << tool << " needs " << lib;
  }
}

}  // namespace
