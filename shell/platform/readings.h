// The readings channel: numbers about the picture, shown beside it and never
// inside it. The program's readings module (readings/) publishes its latest
// readings as one JSON object in text; the displays carry them to the user
// (the page's Readings panel, a headless script's `readings FILE`) and hand
// back the user's readings commands. Besides winapi.h, the one platform
// header that a program folder includes, and only readings/ does.
#pragma once

// Replaces the readings with `json`, a JSON object in UTF-8 text.
void PublishReadings(const char* json);

// Takes one of the user's readings commands (such as "check"): nonzero when
// it was taken, 0 when it is not one of its commands.
using READINGSPROC = int (*)(const char* command);
// The procedure the commands go to (nullptr: none; commands are refused).
void SetReadingsProc(READINGSPROC procedure);
