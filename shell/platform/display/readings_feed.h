// The readings channel as a display sees it (the program's side is
// shell/platform/readings.h): the parts the program published, each with
// the stamp of its latest change. Commands go back through input_readings
// (user_input.h).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ReadingsPart {
  std::string name;
  std::string text;  // a JSON value
  // Every change of any part takes the next stamp, from 1: a display that
  // holds everything up to stamp S lacks the parts stamped after S.
  unsigned long stamp = 0;
};

// The readings' parts, in the order first published, once the program has
// published what changed (its publisher runs first); none until it publishes any.
const std::vector<ReadingsPart>& readings_parts();
// The whole readings as one JSON object in text, its members the parts in
// order; "" until the program publishes any.
std::string readings_document();
// No parts any more (a fresh platform); the stamps go on rising.
void reset_readings();

}  // namespace platform
