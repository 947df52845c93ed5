// The executables under test and what they work with: tunwel on a headless
// script in a folder of its own, its log, and the shipped run file.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/process.h"

namespace twtest {

// An executable the build puts beside tunwel: "tunwel", "tunwel-levels",
// "tunwel-brackets".
std::filesystem::path program(const std::string& name);

// tunwel --headless DIR/script --dir DIR, run in DIR, after the script's
// text has been written to DIR/script.
Command headless_run(const std::filesystem::path& dir, const std::string& script);

struct ScriptOutcome : Outcome {
  std::string log;  // vek.out afterwards, "" when there is none
};
ScriptOutcome run_script(const std::filesystem::path& dir, const std::string& script);

// The program's log in its working directory, "" when there is none.
std::string read_log(const std::filesystem::path& dir);

// The shipped data/twl.run with trace level kprlv on its last line; at
// level 0 it is the file as shipped.
std::string shipped_run_file(int kprlv = 0);
// Writes it as dir/twl.run.
void write_shipped_run_file(const std::filesystem::path& dir, int kprlv = 0);

}  // namespace twtest
