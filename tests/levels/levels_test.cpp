// tunwel-levels in a scratch working directory: its table, its options and
// its answer to a run file that does not load; the tools' logs that fail and
// the libraries they need.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "tests/explore/kronig_penney.h"
#include "tests/levels/tool_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ToolOutcome;

class LevelsTest : public ToolTest {
 protected:
  Outcome run(const std::string& args) { return run_tool("tunwel-levels", args); }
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

// --bloch: the same rows with each level's j and k = j pi / (N d); for six
// wells at 0.05 nm the closed-form half trace of each level is cos(k d).
TEST_F(LevelsTest, BlochColumns) {
  shipped();
  const Outcome plain = run("--pos 375 --csv");
  const Outcome r = run("--pos 375 --csv --bloch");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), plain.lines.size());
  EXPECT_EQ(r.lines[0], "pos,xwid,itype,band,ist,energy,j,k");
  const double d = 0.25;
  const int six[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0};  // band 1 then band 2, state by state
  int row = 0;
  for (std::size_t i = 1; i < r.lines.size(); i++) {
    EXPECT_EQ(r.lines[i].rfind(plain.lines[i] + ",", 0), 0u) << r.lines[i];
    const std::vector<std::string> f = fields(r.lines[i], ',');
    ASSERT_EQ(f.size(), 8u) << r.lines[i];
    const int itype = std::stoi(f[2]), wells = itype == 0 ? 1 : 2 * itype, j = std::stoi(f[6]);
    const double energy = std::stod(f[5]), k = std::stod(f[7]);
    EXPECT_NEAR(k, j * std::numbers::pi / (wells * d), 1e-9) << r.lines[i];
    EXPECT_NEAR(kp_half_trace(energy, 0.05), std::cos(k * d), 1e-6) << r.lines[i];
    if (itype == 3) {
      EXPECT_EQ(j, six[row++]) << r.lines[i];
    }
  }
  EXPECT_EQ(row, 12);
}

// --crystal: the crystal's two lowest bands at each position, as bisection
// of the closed form finds them.
TEST_F(LevelsTest, CrystalBands) {
  shipped();
  table("tunwel-levels", "--crystal", "pos\txwid\tband\tcrystal_lo\tcrystal_hi", 2 * 1001);
  const std::vector<std::string> lines =
      table("tunwel-levels", "--crystal --csv --pos 375 --pos 1000",
            "pos,xwid,band,crystal_lo,crystal_hi", 4);
  const std::vector<std::string> first = fields(lines[1], ',');
  EXPECT_EQ(first[0] + "," + first[1] + "," + first[2], "375,0.05000,0");
  EXPECT_NEAR(std::stod(first[3]), 4.3787, 1e-4);
  EXPECT_NEAR(std::stod(first[4]), 6.45035, 1e-5);
  for (int i = 1; i <= 4; i++) {
    const std::vector<std::string> f = fields(lines[i], ',');
    const std::vector<KpBand> reference = kp_bands(std::stod(f.at(1)), 2);
    const KpBand& band = reference.at(std::stoi(f.at(2)));
    EXPECT_NEAR(std::stod(f.at(3)), band.lo, 1e-6) << lines[i];
    EXPECT_NEAR(std::stod(f.at(4)), band.hi, 1e-6) << lines[i];
  }
}

TEST_F(LevelsTest, BadOptions) {
  shipped();
  for (const char* args :
       {"--pos", "--pos 1001", "--pos -1", "--pos 3x", "--tsv", "--bloch --crystal"}) {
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

// A tool's log that cannot be made or written: told once with its reason,
// status 1; a log cut short still leaves the whole output.
using ToolLogTest = ToolTest;
TEST_F(ToolLogTest, LogThatFails) {
  struct Tool {
    const char* name;
    const char* args;
    size_t lines;  // of standard output with a log cut short
  };
  struct Log {
    const char* name;
    void (*make)(const fs::path& log);
    int error;
    bool output;
  };
  const Tool tools[] = {{"tunwel-levels", "--pos 0", 1 + 42},
                        {"tunwel-states", "--wells 2 --pos 0 --state 1", 1 + 3}};
  const Log logs[] = {
      {"folder", [](const fs::path& log) { fs::create_directory(log); }, EISDIR, false},
      {"full disk", [](const fs::path& log) { fs::create_symlink("/dev/full", log); }, ENOSPC,
       true},
  };
  shipped();
  for (const Tool& t : tools)
    for (const Log& l : logs) {
      const fs::path log = dir_ / (std::string(t.name) + ".log");
      fs::remove_all(log);
      l.make(log);
      const Outcome r = run_tool(t.name, t.args);
      EXPECT_EQ(r.status, 1) << t.name << ", " << l.name;
      EXPECT_EQ(r.err, "tunwel: " + (fs::canonical(dir_.path()) / log.filename()).string() + ": " +
                           std::strerror(l.error) + "\n")
          << t.name << ", " << l.name;
      EXPECT_EQ(r.lines.size(), l.output ? t.lines : 0u) << t.name << ", " << l.name;
    }
}

// The tools solve and never draw: they need none of the font, picture or
// compression libraries, whose loading took most of a short run's start-up.
TEST(ToolLibraries, NoFontsPicturesOrCompression) {
  for (const char* tool : {"tunwel-levels", "tunwel-brackets", "tunwel-states"}) {
    const twtest::Outcome o =
        twtest::run({"/usr/bin/readelf", {"-d", twtest::program(tool).string()}, {}});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("[libc.so"), std::string::npos) << o.out;  // the list of needs
    for (const char* lib : {"fontconfig", "freetype", "png", "brotli", "expat", "[libz."})
      EXPECT_EQ(o.out.find(lib), std::string::npos) << tool << " needs " << lib;
  }
}

}  // namespace
