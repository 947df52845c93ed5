// What the displays write about text from outside is printable and short.
#include "shell/platform/display/printable.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOn) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"/app.js?x=1", "/app.js?x=1"},
      {"/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x98\x80", "/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x98\x80"},
      {"a\x1b[2Jb\tc\n", "a\\x1b[2Jb\\x09c\\x0a"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI, encoded
      {"\x9b"
       "31m",
       "\\x9b31m"},                                  // C1 CSI, a lone byte
      {"\xc2\xa0", "\xc2\xa0"},                      // the first character past C1
      {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xe2\x82", "\\xe2\\x82"},                    // cut short
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"a\\x41", "a\\\\x41"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.in, 100), c.out) << c.in;
}

TEST(Printable, CutsLongTextShort) {
  EXPECT_EQ(printable(std::string(7000, 'a'), 80), std::string(80, 'a') + "...");
  EXPECT_LE(printable(std::string(7000, '\x01'), 80).size(), 80u + 4 + 3);
  EXPECT_EQ(printable(std::string(80, 'a'), 80), std::string(80, 'a'));
}

}  // namespace
}  // namespace platform
