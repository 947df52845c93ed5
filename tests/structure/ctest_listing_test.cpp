// CTest's own listing of this build's tests: every test has a time limit, so
// that a hang fails its test instead of stalling the run; and every test that
// CTest keeps alone is labelled so, since CTest keeps it alone only among its
// own tests, and ./test runs the label's tests last, when nothing else runs
// (where a test needs only the quiet, not to be one at a time, it has the
// label alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/support/process.h"
#include "tests/support/source_tree.h"

namespace {

nlohmann::json listed_tests() {
  const twtest::Outcome o = twtest::run(
      {CTEST_COMMAND, {"--test-dir", twtest::build_file("").string(), "--show-only=json-v1"}, ""});
  EXPECT_EQ(o.status, 0) << o.err;
  return nlohmann::json::parse(o.out)["tests"];
}

// The value of a test's property, or null.
nlohmann::json property(const nlohmann::json& test, const char* name) {
  for (const nlohmann::json& p : test.value("properties", nlohmann::json::array()))
    if (p["name"] == name) return p["value"];
  return nullptr;
}

TEST(TimeLimits, EveryTestHasOne) {
  const nlohmann::json tests = listed_tests();
  ASSERT_GT(tests.size(), 1u);
  for (const nlohmann::json& test : tests) {
    const nlohmann::json timeout = property(test, "TIMEOUT");
    EXPECT_TRUE(timeout.is_number() && timeout.get<double>() > 0) << test["name"];
  }
}

TEST(RunAlone, WhatMustIsLabelledAlone) {
  for (const nlohmann::json& test : listed_tests()) {
    const nlohmann::json labels = property(test, "LABELS");
    const bool labelled =
        labels.is_array() && std::count(labels.begin(), labels.end(), "alone") > 0;
    if (property(test, "RUN_SERIAL") == true) {
      EXPECT_TRUE(labelled) << test["name"];
    }
  }
}

}  // namespace
