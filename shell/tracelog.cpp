#include "shell/tracelog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "shell/tell_fault.h"

FILE* fpout = nullptr;

namespace {
bool keeping = false;
char kept[256];

FILE* opened = nullptr;  // the log fpout_open created, whose writes are checked
std::string opened_name;
bool failed = false;

// A log an earlier run left is removed, so that the new one is created (and
// given the old one's mode) rather than emptied, where nothing else could
// tell the two apart: a plain file of ours with one name, that we may write.
// Emptying a file costs the file system a commit of its freed blocks and a
// flush of the new ones when it is closed, half a millisecond of a tool's
// start. Anything else (a link, a device, a folder, a file shared or kept
// from us) is opened as it is, to be written through, or to fail, as before.
// The old file's mode when it was removed, else -1.
int remove_own_old_log(const char* name) {
  struct stat old {};
  if (lstat(name, &old) != 0 || !S_ISREG(old.st_mode) || old.st_nlink != 1 ||
      old.st_uid != geteuid() || access(name, W_OK) != 0 || unlink(name) != 0)
    return -1;
  return static_cast<int>(old.st_mode & 07777);
}

void fpout_fault(int error) {
  if (failed) return;
  failed = true;
  tell_fault(opened_name.c_str(), std::strerror(error));
}
}  // namespace

void vtprintf(FILE* fp, const char* format, va_list args) {
  if (fp == nullptr || format == nullptr) return;
  if (keeping) {
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(kept, sizeof kept, format, copy);
    va_end(copy);
  }
  const int written = std::vfprintf(fp, format, args);
  if (fp == opened && (written < 0 || std::ferror(fp))) fpout_fault(errno);
}

void tprintf(FILE* fp, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vtprintf(fp, format, args);
  va_end(args);
}

bool fpout_open(const char* name) {
  opened_name = name;
  const int old_mode = remove_own_old_log(name);
  fpout = opened = std::fopen(name, "w");
  if (fpout != nullptr && old_mode >= 0) fchmod(fileno(fpout), static_cast<mode_t>(old_mode));
  if (fpout == nullptr) fpout_fault(errno);
  return fpout != nullptr;
}

void fpout_unbuffer() {
  if (std::fflush(fpout) != 0) fpout_fault(errno);
  std::setvbuf(fpout, nullptr, _IONBF, 0);
}

void fpout_close() {
  if (fpout == nullptr) return;
  const bool checked = fpout == opened;
  if (checked) opened = nullptr;
  if (std::fclose(fpout) != 0 && checked) fpout_fault(errno);
  fpout = nullptr;
}

bool fpout_failed() {
  return failed;
}

void tkeep(bool on) {
  if (on) kept[0] = '\0';
  keeping = on;
}

const char* tkept() {
  return kept;
}
