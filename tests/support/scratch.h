// Scratch folders for tests: a fresh folder below the system's temporary
// folder that goes again, with all it holds, at the end of its scope; and
// whole files read and written in one call.
#pragma once

#include <filesystem>
#include <string>

namespace twtest {

class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  void write(const std::filesystem::path& name, const std::string& text) const;
  std::string read(const std::filesystem::path& name) const;  // "" when missing

 private:
  std::filesystem::path path_;
};

// The working directory is dir until the end of the scope.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& file);                     // "" when missing
void write_file(const std::filesystem::path& file, const std::string& text);  // throws on failure

}  // namespace twtest
