// The shipped run file at a chosen trace level.
#include "tests/support/tunwel_run.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace twtest {
namespace {

// Everything but the last line's first word.
std::string without_level(const std::string& text) {
  const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
  return text.substr(0, last) + text.substr(text.find_first_of(" \n", last));
}

TEST(ShippedRunFile, LevelZeroIsTheFileAsShippedAnotherChangesOnlyTheLevel) {
  const std::string shipped = read_file(source_file("data/twl.run"));
  EXPECT_EQ(shipped_run_file(), shipped);
  const std::string at12 = shipped_run_file(12);
  EXPECT_EQ(without_level(at12), without_level(shipped));
  EXPECT_EQ(at12.substr(at12.rfind('\n', at12.size() - 2) + 1, 3), "12 ");

  const Scratch dir;
  write_shipped_run_file(dir.path(), 3);
  EXPECT_EQ(dir.read("twl.run"), shipped_run_file(3));
}

}  // namespace
}  // namespace twtest
