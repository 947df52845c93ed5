/*
 * Walks the text once, copying each printable UTF-8 sequence whole and escaping a single byte
 * where none starts, so that decoding is tried again at the very next byte.
 */
#include "shell/platform/display/printable.h"

namespace platform {

namespace {

// The length of the UTF-8 sequence at the start of `s` that encodes a
// printable character; 0 when it is not one.
std::size_t printable_sequence(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return c >= 0x20 && c != 0x7f && c != '\\' ? 1 : 0;
  std::size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
  if (n == 0 || c > 0xf4 || s.size() < n) return 0;
  // Keeps the lead byte's payload bits: for C3 A9, 0xc3 & 0x1f is 3, and 3 << 6 | 0x29 gives 0xe9.
  unsigned long cp = c & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xc0) != 0x80) return 0;
    cp = cp << 6 | (b(i) & 0x3f);
  }
  // The least code point by length refuses overlong forms: E0 80 AF decodes to 0x2f, below 0x800.
  const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  if (cp <= 0x9f) return 0;  // C1
  return n;
}

}  // namespace

std::string printable(std::string_view text, std::size_t max_bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  while (!text.empty()) {
    // Tested before a piece is added, so the last one may pass the limit by up to three bytes.
    if (out.size() >= max_bytes) {
      out += "...";
      break;
    }
    if (std::size_t n = printable_sequence(text)) {
      out.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    const auto c = static_cast<unsigned char>(text[0]);
    if (c == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    text.remove_prefix(1);
  }
  return out;
}

}  // namespace platform
