// A fresh model record and platform, and a trace log captured in a temporary
// file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/wellmodel.h"
#include "shell/tracelog.h"
#include "tests/support/fresh_platform.h"

class ModelTest : public twtest::FreshPlatform {
 protected:
  void SetUp() override {
    FreshPlatform::SetUp();
    wm = WellModel{};
    log_ = std::tmpfile();
    ASSERT_NE(log_, nullptr);
    fpout = log_;
  }
  void TearDown() override {
    fpout = nullptr;
    std::fclose(log_);
    FreshPlatform::TearDown();
  }
  // Everything written to the log so far.
  std::string trace() {
    std::fflush(log_);
    std::string text;
    std::rewind(log_);
    for (int c; (c = std::fgetc(log_)) != EOF;) text += (char)c;
    std::fseek(log_, 0, SEEK_END);
    return text;
  }
  FILE* log_ = nullptr;
};
