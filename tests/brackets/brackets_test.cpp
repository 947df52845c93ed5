// tunwel-brackets, given the widths of line 5 of the shipped run file,
// writes that file's bracket section byte for byte: the lines after line 5,
// one per width, well count, band and bound (lower, upper), up to the spare
// integers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/source_tree.h"
#include "tests/support/tunwel_run.h"

namespace {

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string x; in >> x;) f.push_back(x);
  return f;
}

TEST(BracketsTest, ReproducesTheShippedBracketSection) {
  std::vector<std::string> lines;
  std::ifstream file(twtest::source_file("data/twl.run"));
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 5u);
  const std::vector<std::string> types = fields(lines[3]);   // ntype efac dxplt
  const std::vector<std::string> widths = fields(lines[4]);  // nint xwid0 xwidint tol
  ASSERT_GE(types.size(), 1u);
  ASSERT_GE(widths.size(), 3u);

  // Two bands, each with a lower and an upper line.
  const size_t count = std::stoul(widths[0]) * std::stoul(types[0]) * 2 * 2;
  ASSERT_GT(lines.size(), 5 + count);
  std::string section;
  for (size_t i = 5; i < 5 + count; i++) section += lines[i] + "\n";
  ASSERT_NE(lines[5 + count].find("ipar"), std::string::npos)
      << "the section ends where the spare integers begin: " << lines[5 + count];

  twtest::Command tool;
  tool.program = twtest::program("tunwel-brackets");
  tool.args = {"--nint", widths[0], "--xwid0", widths[1], "--xwidint", widths[2]};
  const twtest::Outcome r = twtest::run(tool);
  ASSERT_EQ(r.status, 0) << r.err;
  // The first line that differs, by its line number in the run file, then
  // every byte, line ends included.
  std::istringstream out(r.out);
  size_t i = 0;
  for (std::string line; std::getline(out, line) && i < count; i++)
    if (line != lines[5 + i]) {
      ADD_FAILURE() << "twl.run line " << 6 + i << ": " << lines[5 + i]
                    << "\n  tool writes: " << line;
      break;
    }
  EXPECT_TRUE(r.out == section) << "the tool writes " << r.out.size() << " bytes, the section has "
                                << section.size();
}

}  // namespace
