// The readings channel: numbers about the picture, shown beside it and never
// inside it. The program's readings module (readings/) publishes its latest
// readings as one JSON object in named parts (each a member of the object,
// as JSON text, so that what rarely changes is carried again only when it
// does); the displays carry them to the user (the page's Readings panel, a
// headless script's `readings FILE`) and hand back the user's readings
// commands. Besides winapi.h, the one platform header that a program folder
// includes, and only readings/ does.
#pragma once

#include "shell/platform/winapi.h"

// Replaces the readings' member `part` (a name JSON writes as it is, such as
// "view") with `json`, a JSON value in UTF-8 text. The members keep the
// order in which they were first published.
void PublishReadings(const char* part, const char* json);

// Publishes what changed since it last did (with PublishReadings). A display
// calls it just before it reads the readings, so that the readings are
// made once for what the user is shown, however many messages came before.
using READINGSPUBLISHPROC = void (*)();
// The procedure that publishes (nullptr: none; the readings stay as they are).
void SetReadingsPublisher(READINGSPUBLISHPROC procedure);

// The name of the template the dialog was built from, as DialogBoxParamA was
// given it ("TRYE"), or "" for a window that is not a running dialog: the
// readings tell the views apart by their dialogs, not by their captions.
const char* GetDialogTemplateName(HWND window);

// Takes one of the user's readings commands (such as "check"): nonzero when
// it was taken, 0 when it is not one of its commands.
using READINGSPROC = int (*)(const char* command);
// The procedure the commands go to (nullptr: none; commands are refused).
void SetReadingsProc(READINGSPROC procedure);
