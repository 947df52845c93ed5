// Every global that the run-file readers fill, back to its state at program
// start, so that one process can load many run files.
#pragma once

void reset_reader_globals();
