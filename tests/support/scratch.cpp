/*
 * Ties a temporary folder and the working directory to a scope: the constructors set them up or
 * throw, the destructors undo them and swallow errors.
 */
#include "tests/support/scratch.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace twtest {

Scratch::Scratch() {
  std::string pattern = (fs::temp_directory_path() / "tunwel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be writable and afterwards holds the real
  // folder's name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

Scratch::~Scratch() {
  // With an error_code, remove_all reports a failure here instead of throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void Scratch::write(const fs::path& name, const std::string& text) const {
  write_file(path_ / name, text);
}

std::string Scratch::read(const fs::path& name) const {
  return read_file(path_ / name);
}

WorkingDirectory::WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) {
  fs::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Flushing brings buffered write errors out now; a failed open shows here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace twtest
