// Both sides of the readings channel: what the program publishes is kept
// here for the displays, and their commands go to the program's procedure.
#include "shell/platform/display/readings_feed.h"

#include <algorithm>

#include "shell/platform/display/user_input.h"
#include "shell/platform/readings.h"

namespace platform {

namespace {

// One channel serves the whole process. The stamp counts changes over all parts together and is
// not set back by a reset.
struct Channel {
  std::vector<ReadingsPart> parts;
  unsigned long stamp = 0;
  READINGSPUBLISHPROC publisher = nullptr;
  READINGSPROC proc = nullptr;
};

Channel& channel() {
  static Channel c;
  return c;
}

}  // namespace

// The publisher runs before the reference is handed out, so what it publishes is already in the
// list. The reference is to the live list: a later publish or reset changes it under the holder.
const std::vector<ReadingsPart>& readings_parts() {
  Channel& c = channel();
  if (c.publisher) c.publisher();
  return c.parts;
}

std::string readings_document() {
  const std::vector<ReadingsPart>& parts = readings_parts();
  if (parts.empty()) return "";
  std::string text = "{";
  for (const ReadingsPart& p : parts) {
    // Before the first part the text is just the opening brace, so that part gets no comma.
    if (text.size() > 1) text += ',';
    text += '"' + p.name + "\":" + p.text;
  }
  return text + '}';
}

void reset_readings() {
  channel().parts.clear();
}

InputError input_readings(const std::string& command) {
  READINGSPROC proc = channel().proc;
  if (!proc) return InputError::no_readings;
  return proc(command.c_str()) ? InputError::none : InputError::not_a_readings_command;
}

}  // namespace platform

using namespace platform;

// The same text again is no change.
void PublishReadings(const char* part, const char* json) {
  Channel& c = channel();
  const std::string_view name = part ? part : "";
  // A null pointer becomes the JSON value null, since an empty text would break the document.
  const std::string_view text = json ? json : "null";
  auto it = std::find_if(c.parts.begin(), c.parts.end(),
                         [&](const ReadingsPart& p) { return p.name == name; });
  // Publishing a, b, then a with new text gives the stamps 1, 2 and 3, and a keeps its first
  // place.
  if (it == c.parts.end()) {
    c.parts.push_back(ReadingsPart{std::string(name), std::string(text), ++c.stamp});
  } else if (it->text != text) {
    it->text = text;
    it->stamp = ++c.stamp;
  }
}

void SetReadingsPublisher(READINGSPUBLISHPROC procedure) {
  channel().publisher = procedure;
}

void SetReadingsProc(READINGSPROC procedure) {
  channel().proc = procedure;
}
