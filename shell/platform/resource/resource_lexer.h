// The lines of a text resource, cut into tokens, and a reader over one line's
// tokens that the menu and dialog parsers share.
#pragma once

#include <string>
#include <vector>

#include "shell/platform/resource/resource_format.h"

namespace platform {

struct ResourceToken {
  enum class Type { word, number, text, comma, times };
  Type type = Type::word;
  std::string text;  // words and texts
  int number = 0;
};

struct ResourceLine {
  int line = 0;  // 1-based line number in the resource
  std::vector<ResourceToken> tokens;
};

// The non-empty lines of a resource. "97x10" reads as number, times, number.
Parsed<std::vector<ResourceLine>> tokenize_resource(const std::string& text);

// Reads one line's tokens in order. Every expect_* sets the error (the first
// one only) and returns a harmless value when the token is not there, so a
// parser can read a whole line and look at ok() once.
class ResourceLineReader {
 public:
  explicit ResourceLineReader(const ResourceLine& line) : line_(line) {}
  bool ok() const { return error_.empty(); }
  std::string error() const { return error_; }
  bool at_end() const { return next_ >= line_.tokens.size(); }
  bool next_is(ResourceToken::Type type) const;

  std::string expect_word(const char* what);
  std::string expect_text(const char* what);
  int expect_number(const char* what, int min, int max);
  void expect_position(int& x, int& y);  // X,Y
  void expect_size(int& w, int& h);      // WxH
  void expect_end();
  void fail(const std::string& message);

 private:
  const ResourceToken* take(ResourceToken::Type type, const char* what);
  const ResourceLine& line_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace platform
