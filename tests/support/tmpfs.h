// A small memory file system mounted on a folder for the length of a scope,
// to make a disk that fills or a folder that is read-only for every user,
// root among them. Mounting needs the right to (root on a machine or in a
// container that allows it); a test skips when it is refused.
#pragma once

#include <filesystem>
#include <string>

namespace twtest {

class Tmpfs {
 public:
  // Makes `dir` and mounts a tmpfs of `bytes` on it; mounted() is false, with
  // why(), when the system refuses.
  Tmpfs(const std::filesystem::path& dir, std::size_t bytes);
  ~Tmpfs();  // unmounts
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Mounts it again read-only, keeping what it holds; false when refused.
  bool make_read_only();
  // Fills what is left of it with one file.
  void fill();

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace twtest
