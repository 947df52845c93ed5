// The shipped run file's values loaded into the model record, once for a
// test suite, with the trace going to a temporary file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "model/wellmodel.h"
#include "runfile/runfile.h"
#include "shell/tracelog.h"
#include "tests/support/scratch.h"
#include "tests/support/tunwel_run.h"

class ShippedModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const twtest::Scratch dir;
    twtest::write_shipped_run_file(dir.path());
    const twtest::WorkingDirectory in(dir.path());
    wm = WellModel{};
    fpout = std::tmpfile();
    ASSERT_EQ(vekbegvals(), 1);
  }
};

// The width bar's barrier width at position p.
inline double bar_width(int pos) {
  return pos * 0.08 / 1000 + 0.02;
}
