/*
 * Builds and cuts up run-file text, and gives each test a fresh place to load it. Set-up resets
 * the platform, enters a private directory, points fpout at a stream in memory and clears the
 * reader globals. A test then writes twl.run, calls a reader, and checks the globals and the
 * captured log. Tear-down closes the log before it leaves the directory.
 */
#include "tests/runfile/runfile_fixture.h"

#include <cstdlib>

#include "shell/tracelog.h"

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final line feed adds no empty piece: "a\n" gives just "a", because start then equals the
  // size, while "a\n\nb" gives "a", "" and "b".
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

FILE* stream_of(const std::string& bytes) {
  FILE* f = std::tmpfile();
  if (f == nullptr) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

void RunFileTest::SetUp() {
  FreshPlatform::SetUp();
  in_dir_.emplace(dir_.path());
  log_ = open_memstream(&log_buf_, &log_size_);
  ASSERT_NE(log_, nullptr);
  fpout = log_;
  reset_reader_globals();
}

void RunFileTest::TearDown() {
  // fpout lets go of the stream before it closes. The close may still move log_buf_, so the buffer
  // is freed after it.
  fpout = nullptr;
  if (log_ != nullptr) std::fclose(log_);
  std::free(log_buf_);
  in_dir_.reset();
  FreshPlatform::TearDown();
}

void RunFileTest::write_run_file(const std::string& bytes) {
  dir_.write("twl.run", bytes);
}

std::string RunFileTest::log_text() {
  // open_memstream brings log_buf_ and log_size_ up to date on a flush or close; without this the
  // newest lines could be absent.
  std::fflush(log_);
  return std::string(log_buf_, log_size_);
}

std::vector<std::string> graph_section_lines() {
  return {
      "0 0 0 0 0 0 0 0 0 0",                      // 0: kread of graphs 0 to 9
      "0 0 0 0 0 1 0 0 0 0",                      // 1: graph 15 has a block
      "0 0 0 0 0 0 0 0 0 0",                      // 2
      "0 0 0 0 0 0 0 0 0 0",                      // 3
      "1 2 3 4 5 6 7 8 9 10",                     // 4: kplot of graphs 0 to 9
      "0 0 0 0 0 0 0 0 0 0",                      // 5
      "0 0 0 0 0 0 0 0 0 0",                      // 6
      "0 0 0 0 0 0 0 0 0 0",                      // 7
      "3",                                        // 8: nclr
      "255 255 255",                              // 9
      "0 0 0",                                    // 10
      "255 0 128",                                // 11
      "100 400 0 0 10 300 500 500",               // 12: g3
      "0 100.0 50.0",                             // 13: g4
      "1 2 3 4 5 6 7 8 9 10",                     // 14: g5
      "0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5",  // 15: g6
      "1 1 1",                                    // 16: l1
      "1.0 1.0 -4 2 2 0",                         // 17: l2
      "psi(x) extra words",                       // 18: l3
      "0 0 2 0.5 1",                              // 19: l4
      "0 -1 1 0.5 1",                             // 20: l5
  };
}
