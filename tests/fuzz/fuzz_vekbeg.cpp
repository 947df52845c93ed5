// libFuzzer target: arbitrary bytes as the run file "twl.run", read by
// vekbeg in a private working directory, with the log going nowhere.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runfile/runfile.h"
#include "shell/tracelog.h"
#include "tests/runfile/reader_globals.h"
#include "tests/support/scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Both live until the process ends, which leaves the folder and removes it.
  static const twtest::Scratch dir;
  static const twtest::WorkingDirectory in_dir(dir.path());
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
