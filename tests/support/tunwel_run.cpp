/*
 * Prepares a folder, runs tunwel headless in it and gathers the outcome with its log. run_script
 * builds on headless_run, which writes the script first, and reads the log only once the child has
 * ended.
 */
#include "tests/support/tunwel_run.h"

#include <stdexcept>

#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"

namespace fs = std::filesystem;

namespace twtest {

fs::path program(const std::string& name) {
  return build_file("bin") / name;  // where the top CMakeLists.txt puts the programs
}

Command headless_run(const fs::path& dir, const std::string& script) {
  write_file(dir / "script", script);
  return Command{
      program("tunwel"), {"--headless", (dir / "script").string(), "--dir", dir.string()}, dir};
}

ScriptOutcome run_script(const fs::path& dir, const std::string& script) {
  ScriptOutcome o{run(headless_run(dir, script)), ""};
  o.log = read_log(dir);
  return o;
}

std::string read_log(const fs::path& dir) {
  return read_file(dir / "vek.out");
}

// The level is the last line's first word; what follows it stays.
std::string shipped_run_file(int kprlv) {
  const std::string text = read_file(source_file("data/twl.run"));
  const std::size_t end = text.find_last_not_of('\n');
  // Final newlines are skipped, so last is the break before the last line with text: in "a\n5 x\n"
  // end is 4 and last is 1.
  const std::size_t last = end == std::string::npos ? end : text.rfind('\n', end);
  if (last == std::string::npos) throw std::runtime_error("the shipped run file has one line");
  const std::size_t word = text.find_first_not_of(" \t", last + 1);
  const std::size_t after = text.find_first_of(" \t\n", word);
  // Spacing and the rest of the line are kept: with level 12 that text becomes "a\n12 x\n".
  return text.substr(0, word) + std::to_string(kprlv) + text.substr(after);
}

void write_shipped_run_file(const fs::path& dir, int kprlv) {
  write_file(dir / "twl.run", shipped_run_file(kprlv));
}

}  // namespace twtest
