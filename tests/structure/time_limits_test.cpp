// Every test of the suite has a time limit, so that a hang fails its test
// instead of stalling the run: CTest's own listing of the tests shows one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/process.h"

namespace {

TEST(TimeLimits, EveryTestHasOne) {
  const twtest::Outcome o =
      twtest::run({CTEST_COMMAND, {"--test-dir", BUILD_DIR, "--show-only=json-v1"}, ""});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json listing = nlohmann::json::parse(o.out);
  ASSERT_GT(listing["tests"].size(), 1u);
  for (const nlohmann::json& test : listing["tests"]) {
    double timeout = 0;
    for (const nlohmann::json& p : test.value("properties", nlohmann::json::array()))
      if (p["name"] == "TIMEOUT") timeout = p["value"];
    EXPECT_GT(timeout, 0) << test["name"];
  }
}

}  // namespace
