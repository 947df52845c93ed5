// The line reader: what each line gives, and when the stream counts as ended.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runfile/runfile.h"
#include "tests/runfile/runfile_fixture.h"

namespace {

// Runs wtrdfil over an in-memory text line by line and compares each call's result and buffer with
// a table. A case lists its calls in order, because they share one stream and each starts where
// the last one stopped. The table fixes the cut at 89 characters, the dropping of comments and of
// a CR before LF, and the -1 that ends a stream.
struct LineCase {
  const char* name;
  std::string input;
  std::vector<std::pair<int, std::string>> reads;  // result and text of each call, in order
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string k89(89, 'a');
const std::string k88(88, 'b');

const LineCase kLineCases[] = {
    {"plain lines", "one two\nthree\n", {{0, "one two"}, {0, "three"}, {-1, ""}}},
    {"empty stream", "", {{-1, ""}}},
    {"blank and comment-only lines", "\n# note\n  #x\n", {{0, ""}, {0, ""}, {0, "  "}}},
    {"comment ends the text", "1 2 # 3 4\n5\n", {{0, "1 2 "}, {0, "5"}}},
    {"second hash inside a comment", "a#b#c\nd\n", {{0, "a"}, {0, "d"}}},
    {"89 characters are kept whole", k89 + "\nz\n", {{0, k89}, {0, "z"}}},
    {"a longer line keeps its first 89", k89 + "cdefgh\nz\n", {{0, k89}, {0, "z"}}},
    {"a long line's comment is consumed too", k89 + "cd#e\nz\n", {{0, k89}, {0, "z"}}},
    {"CR before LF is dropped", "1 2\r\n\r\n3\n", {{0, "1 2"}, {0, ""}, {0, "3"}}},
    {"CR as the 89th character before LF", k88 + "\r\nz\n", {{0, k88}, {0, "z"}}},
    {"CR past the cut before LF", k89 + "\r\nz\n", {{0, k89}, {0, "z"}}},
    {"CR elsewhere stays", "a\rb\nc\r#x\r\n", {{0, "a\rb"}, {0, "c\r"}}},
    {"last line without LF is missing", "1\n2", {{0, "1"}, {-1, "2"}}},
    {"last line with a comment and no LF is read", "1\n2 #end", {{0, "1"}, {0, "2 "}, {-1, ""}}},
    {"last long line without LF", "x\n" + k89 + "tail", {{0, "x"}, {-1, k89}}},
};

class WtrdfilTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(WtrdfilTest, ReadsLinesInOrder) {
  const LineCase& c = GetParam();
  FILE* f = stream_of(c.input);
  ASSERT_NE(f, nullptr);
  // Text is checked on -1 too: for "1\n2" the second call gives -1 yet leaves "2" in the buffer.
  for (size_t n = 0; n < c.reads.size(); ++n) {
    char buffer[kLineBuf];
    // A stale fill would show up as text that the line never had.
    std::fill(std::begin(buffer), std::end(buffer), 'Q');
    EXPECT_EQ(wtrdfil(f, buffer), c.reads[n].first) << "read " << n;
    // The fill holds no NUL, so the terminator that ends this string has to come from wtrdfil,
    // even for an empty stream.
    EXPECT_EQ(std::string(buffer), c.reads[n].second) << "read " << n;
  }
  std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Lines, WtrdfilTest, ::testing::ValuesIn(kLineCases), [](const auto& test) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores here, so "plain lines" becomes
  // plain_lines; names that differ only in punctuation would collide.
  for (const char* p = test.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

}  // namespace
