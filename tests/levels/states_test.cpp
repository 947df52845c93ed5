// tunwel-states in a scratch working directory: a state's probability in
// each well and the barriers, the electron started in well 1 against time,
// and its answer to bad arguments.
#include <cmath>
#include <string>
#include <vector>

#include "tests/levels/tool_run.h"

namespace {

class StatesTest : public ToolTest {
 protected:
  ToolOutcome run(const std::string& args) { return run_tool("tunwel-states", args); }
};

// The probability column of a table whose rows have `lead` fields before it.
std::vector<double> column(const std::vector<std::string>& lines, std::size_t lead) {
  std::vector<double> p;
  for (std::size_t i = 1; i < lines.size(); i++) {
    const std::vector<std::string> f = fields(lines[i], ',');
    EXPECT_EQ(f.size(), lead + 1) << lines[i];
    p.push_back(f.size() == lead + 1 ? std::stod(f.back()) : 0.0);
  }
  return p;
}

// Four wells at 0.05 nm, e1: 7.1 %, 40.3 %, 40.3 % and 7.1 %, 5.2 % in the barriers.
TEST_F(StatesTest, FourWellsGroundState) {
  shipped();
  const std::vector<std::string> lines =
      table("tunwel-states", "--wells 4 --pos 375 --state 1", "well,probability", 5);
  const char* wells[] = {"1", "2", "3", "4", "barriers"};
  for (int i = 0; i < 5; i++) EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].find(',')), wells[i]);
  const std::vector<double> p = column(lines, 1);
  const double measured[] = {0.071, 0.403, 0.403, 0.071, 0.052};
  double sum = 0;
  for (int i = 0; i < 5; i++) {
    EXPECT_NEAR(p[i], measured[i], 5e-4) << wells[i];
    sum += p[i];
  }
  EXPECT_NEAR(sum, 1, 1e-9);
}

// Every level of a row is a state: the band 2 levels and one well's two.
TEST_F(StatesTest, EveryLevelSharesOne) {
  shipped();
  for (const char* args : {"--wells 6 --pos 0 --state 12", "--wells 1 --pos 1000 --state 2",
                           "--wells 8 --pos 500 --state 9"}) {
    double sum = 0;
    for (double p : column(run(args).lines, 1)) sum += p;
    EXPECT_NEAR(sum, 1, 1e-9) << args;
  }
}

// Two wells at 0.05 nm carry the electron to well 2 and back in 3.48 fs.
TEST_F(StatesTest, TwoWellsTunnelAndComeBack) {
  shipped();
  const std::vector<std::string> lines =
      table("tunwel-states", "--tunnel --wells 2 --pos 375 --times 0,1.74,3.48",
            "t_fs,well,probability", 9);
  EXPECT_EQ(lines[1].rfind("0,1,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[5].rfind("1.74,2,", 0), 0u) << lines[5];
  EXPECT_EQ(lines[9].rfind("3.48,barriers,", 0), 0u) << lines[9];
  const std::vector<double> p = column(lines, 2);
  EXPECT_GT(p[0], 0.95);  // well 1 at the start
  EXPECT_GT(p[4], 0.95);  // well 2 at half the period
  EXPECT_NEAR(p[6], p[0], 1e-3);
  for (int t = 0; t < 3; t++) EXPECT_NEAR(p[3 * t] + p[3 * t + 1] + p[3 * t + 2], 1, 1e-9);
  // Band 2 and a longer row answer too.
  table("tunwel-states", "--tunnel --wells 8 --pos 0 --band 2 --times 0.5", "t_fs,well,probability",
        9);
}

TEST_F(StatesTest, BadArguments) {
  shipped();
  for (const char* args :
       {"", "--wells 2 --pos 0", "--wells 3 --pos 0 --state 1", "--wells 2 --pos 1001 --state 1",
        "--wells 2 --pos 0 --state 5", "--wells 2 --pos 0 --state 0", "--wells 2 --state 1",
        "--wells 2 --pos 0 --state 1 --times 1", "--tunnel --wells 2 --pos 0",
        "--tunnel --wells 2 --pos 0 --state 1 --times 1", "--tunnel --wells 2 --pos 0 --times 1,,2",
        "--tunnel --wells 2 --pos 0 --times nan", "--tunnel --wells 2 --pos 0 --times 1x",
        "--tunnel --wells 2 --pos 0 --band 3 --times 1", "--wells", "--csv"}) {
    const ToolOutcome r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
    EXPECT_EQ(r.err.rfind("usage: tunwel-states", 0), 0u) << args << r.err;
  }
}

}  // namespace
