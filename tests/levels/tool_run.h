// The tools of the levels and states, run as a teacher runs them: in a
// scratch working directory with the shipped run file, their output split
// into lines and fields.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

inline std::vector<std::string> fields(const std::string& line, char sep) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string x; std::getline(in, x, sep);) f.push_back(x);
  return f;
}

struct ToolOutcome {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

class ToolTest : public ::testing::Test {
 protected:
  void shipped() { twtest::write_shipped_run_file(dir_.path()); }
  // The tool with these arguments, separated by spaces.
  ToolOutcome run_tool(const std::string& tool, const std::string& args) {
    const twtest::Outcome o = twtest::run({twtest::program(tool), fields(args, ' '), dir_.path()});
    return ToolOutcome{o.status, fields(o.out, '\n'), o.err};
  }
  // The tool's table: status 0, the header line and `rows` lines below it
  // (as many empty lines when it is not, so that the test goes on).
  std::vector<std::string> table(const std::string& tool, const std::string& args,
                                 const std::string& header, std::size_t rows) {
    const ToolOutcome r = run_tool(tool, args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    EXPECT_EQ(r.lines.size(), rows + 1) << args;
    if (r.status != 0 || r.lines.size() != rows + 1 || r.lines[0] != header) {
      ADD_FAILURE() << args << ": no table under \"" << header << "\"";
      return std::vector<std::string>(rows + 1);
    }
    return r.lines;
  }
  twtest::Scratch dir_;
};
