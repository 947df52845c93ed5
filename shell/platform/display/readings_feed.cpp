// Both sides of the readings channel: what the program publishes is kept
// here for the displays, and their commands go to the program's procedure.
#include "shell/platform/display/readings_feed.h"

#include "shell/platform/display/user_input.h"
#include "shell/platform/readings.h"

namespace platform {

namespace {

struct Channel {
  std::string text;
  unsigned long version = 0;
  READINGSPROC proc = nullptr;
};

Channel& channel() {
  static Channel c;
  return c;
}

}  // namespace

const std::string& readings() {
  return channel().text;
}

unsigned long readings_version() {
  return channel().version;
}

InputError input_readings(const std::string& command) {
  READINGSPROC proc = channel().proc;
  if (!proc) return InputError::no_readings;
  return proc(command.c_str()) ? InputError::none : InputError::not_a_readings_command;
}

}  // namespace platform

using namespace platform;

// The same text again is no change.
void PublishReadings(const char* json) {
  Channel& c = channel();
  const std::string text = json ? json : "";
  if (text == c.text) return;
  c.text = text;
  ++c.version;
}

void SetReadingsProc(READINGSPROC procedure) {
  channel().proc = procedure;
}
