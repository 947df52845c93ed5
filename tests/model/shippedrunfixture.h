// The shipped run file loaded by vekbeg in a scratch working directory, for
// the tests that solve with its brackets.
#pragma once

#include <optional>

#include "runfile/runfile.h"
#include "tests/model/modelfixture.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

class ShippedRunTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    twtest::write_shipped_run_file(dir_.path());
    in_dir_.emplace(dir_.path());
    ASSERT_EQ(vekbeg(), 1) << trace();
  }
  void TearDown() override {
    in_dir_.reset();
    ModelTest::TearDown();
  }
  twtest::Scratch dir_;
  std::optional<twtest::WorkingDirectory> in_dir_;
};
