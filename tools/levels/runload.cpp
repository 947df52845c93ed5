#include "tools/levels/runload.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runfile/runfile.h"
#include "shell/tracelog.h"

// The last line of the log that names trouble, else its last line.
static std::string complaint(const char* logname) {
  FILE* log = std::fopen(logname, "r");
  if (log == nullptr) return "cannot read " + std::string(logname) + "\n";
  std::string last;
  std::string trouble;
  char line[512];
  while (std::fgets(line, sizeof line, log) != nullptr) {
    last = line;
    if (std::strstr(line, "trouble") != nullptr) trouble = line;
  }
  std::fclose(log);
  std::string text = trouble.empty() ? last : trouble;
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

bool runload(const char* logname) {
  fpout = std::fopen(logname, "w");
  if (fpout == nullptr) {
    std::fprintf(stderr, "cannot create %s\n", logname);
    return false;
  }
  if (vekbegvals() > 0) return true;
  std::fflush(fpout);
  std::fputs(complaint(logname).c_str(), stderr);
  return false;
}
