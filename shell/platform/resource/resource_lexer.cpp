/*
 * Cuts a resource text into lines of tokens and reads those tokens back with checks.
 * tokenize_resource works on the whole text first and gives up at the first line it cannot cut, so
 * a parser never sees part of a resource. A parser then puts a ResourceLineReader on each line;
 * its expect calls go through take, which moves forward only on a match. Once an error is set,
 * take yields nothing more, so later calls on that line cannot replace the message. The reader
 * refers to its line, which must outlive it.
 */
#include "shell/platform/resource/resource_lexer.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

bool is_word_char(char c) {
  // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string line_error(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

// Cuts one line into tokens; returns an error text or "".
std::string tokenize_line(const std::string& s, ResourceLine& out) {
  using Type = ResourceToken::Type;
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == ',') {
      out.tokens.push_back({Type::comma, ",", 0});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      while (i < s.size() && s[i] != '"') {
        // Skips the backslash only before a quote or another backslash; elsewhere it is kept, so
        // \n in a text stays two characters.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
        text += s[i++];
      }
      if (i >= s.size()) return "text without its closing quote";
      ++i;
      out.tokens.push_back({Type::text, text, 0});
    } else if (is_digit(c) || (c == '-' && i + 1 < s.size() && is_digit(s[i + 1]))) {
      std::size_t start = i++;
      while (i < s.size() && is_digit(s[i])) ++i;
      int value = 0;
      auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, value);
      // from_chars reports a value that does not fit an int, such as 99999999999, instead of
      // wrapping it.
      if (ec != std::errc() || end != s.data() + i) return "number out of range";
      out.tokens.push_back({Type::number, s.substr(start, i - start), value});
      // Lets 'x' follow directly, so "97x10" goes on to a times token and then 10, while "12ab" is
      // refused.
      if (i < s.size() && is_word_char(s[i]) && s[i] != 'x') return "bad number";
    } else if (c == 'x' && (i + 1 >= s.size() || !is_word_char(s[i + 1]) || is_digit(s[i + 1]))) {
      // An x counts as the size sign when it stands alone or before a digit; "xy" falls through
      // and becomes a word.
      out.tokens.push_back({Type::times, "x", 0});
      ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      std::size_t start = i;
      while (i < s.size() && is_word_char(s[i])) ++i;
      out.tokens.push_back({Type::word, s.substr(start, i - start), 0});
    } else {
      return std::string("unexpected character '") + c + "'";
    }
  }
  return "";
}

const char* type_name(ResourceToken::Type type) {
  switch (type) {
    case ResourceToken::Type::word:
      return "a word";
    case ResourceToken::Type::number:
      return "a number";
    case ResourceToken::Type::text:
      return "a quoted text";
    case ResourceToken::Type::comma:
      return "','";
    case ResourceToken::Type::times:
      return "'x'";
  }
  return "?";
}

}  // namespace

Parsed<std::vector<ResourceLine>> tokenize_resource(const std::string& text) {
  Parsed<std::vector<ResourceLine>> result;
  std::vector<ResourceLine> lines;
  std::size_t pos = 0;
  int number = 0;
  // The <= gives the end of the text a turn as well: "a\n" yields "a" and then an empty line,
  // which is dropped. The last step sets pos to size + 1 and ends the loop.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    ResourceLine line;
    // Blank and comment lines are counted too, so the numbers in messages match the file.
    line.line = ++number;
    std::string error = tokenize_line(text.substr(pos, eol - pos), line);
    if (!error.empty()) {
      result.error = line_error(line.line, error);
      return result;
    }
    if (!line.tokens.empty()) lines.push_back(std::move(line));
    pos = eol + 1;
  }
  result.value = std::move(lines);
  return result;
}

// Sets no error, so a parser can use it to test for an optional token.
bool ResourceLineReader::next_is(ResourceToken::Type type) const {
  return !at_end() && line_.tokens[next_].type == type;
}

void ResourceLineReader::fail(const std::string& message) {
  if (error_.empty()) error_ = line_error(line_.line, message);
}

const ResourceToken* ResourceLineReader::take(ResourceToken::Type type, const char* what) {
  if (!ok()) return nullptr;
  if (!next_is(type)) {
    fail(std::string("expected ") + what + " (" + type_name(type) + ")" +
         (at_end() ? " at the end of the line" : ", found '" + line_.tokens[next_].text + "'"));
    return nullptr;
  }
  return &line_.tokens[next_++];
}

std::string ResourceLineReader::expect_word(const char* what) {
  const ResourceToken* t = take(ResourceToken::Type::word, what);
  return t ? t->text : std::string();
}

std::string ResourceLineReader::expect_text(const char* what) {
  const ResourceToken* t = take(ResourceToken::Type::text, what);
  return t ? t->text : std::string();
}

int ResourceLineReader::expect_number(const char* what, int min, int max) {
  const ResourceToken* t = take(ResourceToken::Type::number, what);
  if (!t) return min;
  // Both limits are allowed. The message quotes the number as written: "the item's id 70000 is
  // outside 0 to 65535".
  if (t->number < min || t->number > max) {
    fail(std::string(what) + " " + t->text + " is outside " + std::to_string(min) + " to " +
         std::to_string(max));
    return min;
  }
  return t->number;
}

// After a failure the remaining values are just the lower limits: "at 310 90" fails at the missing
// comma and leaves y at -32768, so check ok() before using them.
void ResourceLineReader::expect_position(int& x, int& y) {
  x = expect_number("x", -32768, 32767);
  take(ResourceToken::Type::comma, "',' between x and y");
  y = expect_number("y", -32768, 32767);
}

void ResourceLineReader::expect_size(int& w, int& h) {
  w = expect_number("width", 0, 32767);
  take(ResourceToken::Type::times, "'x' between width and height");
  h = expect_number("height", 0, 32767);
}

void ResourceLineReader::expect_end() {
  if (ok() && !at_end()) fail("unexpected '" + line_.tokens[next_].text + "'");
}

}  // namespace platform
