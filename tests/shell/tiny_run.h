// The shell's tests run the real tunwel in a scratch folder on a small run
// file of their own; these are that file and the logs it gives.
#pragma once

#include <string>

namespace shelltest {

// A small run file: no brackets, no graphs, black colours. Line 3 holds trace
// level 0 and the erase raster operation irop; the last line holds kprlv.
std::string tiny_run_file(int kprlv, long irop);

// What the log holds after a successful load of tiny_run_file(kprlv, ...),
// and after that and the start of the main window; hmenum is the menu handle
// that the window's creation traced.
std::string loaded_log(int kprlv);
std::string started_log(int kprlv, int hmenum);
// The menu handle that a log traces, or -1.
int traced_hmenum(const std::string& log);

}  // namespace shelltest
