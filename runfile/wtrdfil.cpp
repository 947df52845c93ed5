// The line reader that every reader of the run file uses.
#include <algorithm>

#include "runfile/runfile.h"

namespace {
constexpr int kMaxLineChars = kLineBuf - 1;
}

// Reads the next line into buffer: at most 89 characters are kept, the rest
// of a longer line is consumed and dropped; a "#" ends the line's text and
// the rest of the line is consumed; the line feed, and a carriage return
// right before it, are not part of the line. Returns -1 when the stream ends
// before a line feed or a "#" does.
int wtrdfil(FILE* stream, char* buffer) {
  int i = 0;
  bool line_feed = false;
  for (;;) {
    const int c = std::fgetc(stream);
    if (c == EOF) {
      // Terminated anyway, so that a caller can never read past the text.
      buffer[std::min(i, kMaxLineChars)] = '\0';
      return -1;
    }
    if (i < kMaxLineChars) buffer[i] = static_cast<char>(c);
    if (c == '\n') {
      line_feed = true;
      break;
    }
    if (c == '#') {
      int d;
      do {
        d = std::fgetc(stream);
      } while (d != '\n' && d != EOF);
      break;
    }
    ++i;
  }
  // The stream is read byte for byte, so a CR LF line ending arrives whole.
  if (line_feed && i > 0 && i <= kMaxLineChars && buffer[i - 1] == '\r') --i;
  buffer[std::min(i, kMaxLineChars)] = '\0';
  return 0;
}
