// What the run-file reader tests share: a private working directory, a log
// kept in memory, the readers' globals and the platform reset, and run files
// built from lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/runfile/reader_globals.h"
#include "tests/support/fresh_platform.h"
#include "tests/support/scratch.h"

// The lines, each followed by a line feed.
std::string join_lines(const std::vector<std::string>& lines);

// The text cut at its line feeds; a last piece without one is kept too.
std::vector<std::string> split_lines(const std::string& text);

// A stream that reads the given bytes.
FILE* stream_of(const std::string& bytes);

class RunFileTest : public twtest::FreshPlatform {
 protected:
  void SetUp() override;
  void TearDown() override;

  void write_run_file(const std::string& bytes);  // "twl.run" in the working directory
  std::string log_text();                         // the log written so far
  std::vector<std::string> log_lines() { return split_lines(log_text()); }

  FILE* log_ = nullptr;  // also installed as fpout

 private:
  twtest::Scratch dir_;
  std::optional<twtest::WorkingDirectory> in_dir_;
  char* log_buf_ = nullptr;
  size_t log_size_ = 0;
};

// A graph definitions section with three colours and one graph, 15, that has
// one label and both axes: 21 lines.
std::vector<std::string> graph_section_lines();
constexpr int kSectionGraph = 15;
