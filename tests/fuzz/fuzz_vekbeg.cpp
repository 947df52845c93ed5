// libFuzzer target: arbitrary bytes as the run file "twl.run", read by
// vekbeg in a private working directory, with the log going nowhere.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runfile/runfile.h"
#include "shell/tracelog.h"
#include "tests/runfile/reader_globals.h"

namespace {
char dir[] = "/tmp/tw_fuzz_vekbeg_XXXXXX";

void remove_dir() {
  std::remove("twl.run");
  rmdir(dir);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
  std::atexit(remove_dir);
  fpout = std::fopen("/dev/null", "w");
  if (fpout == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen("twl.run", "wb");
  if (f == nullptr) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  reset_reader_globals();
  vekbeg();
  return 0;
}
