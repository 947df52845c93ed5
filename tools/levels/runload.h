// Loads twl.run from the working directory with the program's own reader,
// its trace going to a log of the tool's own. The tool never draws, so the
// load makes no fonts or pens (and starts no font matching).
#pragma once

// Returns true when loaded. Otherwise writes the reader's complaint (the
// load's last trace line, its trouble line) to standard error and returns
// false. The log stays open as fpout, its writes checked as the program's
// are: a log that cannot be created or written is told on standard error
// once ("tunwel: <path>: <reason>") and fpout_failed() says so.
bool runload(const char* logname);

// The tool's end: closes the log and flushes standard output; returns the
// exit status, 1 when either failed (the log's failure told on standard
// error).
int runend();
