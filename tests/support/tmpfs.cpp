/*
 * Mounts a tmpfs of limited size for a scope; a refused mount is recorded, not thrown, and the
 * destructor then unmounts nothing.
 */
#include "tests/support/tmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace twtest {

Tmpfs::Tmpfs(const std::filesystem::path& dir, std::size_t bytes) : dir_(dir) {
  std::filesystem::create_directories(dir_);
  const std::string options = "size=" + std::to_string(bytes);
  mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  if (!mounted_) why_ = "cannot mount a tmpfs here: " + std::string(std::strerror(errno));
}

Tmpfs::~Tmpfs() {
  // MNT_DETACH lets the unmount succeed while files in it are still open.
  if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
}

bool Tmpfs::make_read_only() {
  return mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void Tmpfs::fill() {
  const int fd = open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'x');
  // The last block may be written only in part; the loop goes on until a write gives nothing or
  // fails.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  // What is left is smaller than a block.
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
}

}  // namespace twtest
