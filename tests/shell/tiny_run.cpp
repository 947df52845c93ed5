/*
 * Builds the text of a small run file and the log expected from loading it and opening the main
 * window, and finds the menu handle in a log. The texts depend on each other: the expected titles
 * repeat the first word of the file's first line and its second line, so they must change
 * together. The handle that a run traced can be passed back in to build the full expected log.
 */
#include "tests/shell/tiny_run.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>

namespace shelltest {

std::string tiny_run_file(int kprlv, long irop) {
  std::ostringstream f;
  f << "shell-test   a run file of the shell's tests\n"
       "tiny\n"
       "0 0 "
    << irop
    << "      # kprlv kprlv2 irop\n"
       "0 5.1232 0.002  # ntype efac dxplt: no brackets\n"
       "1 0.02 0.004 0.000001\n"
       "0 0 0 0 0 0 0 0 0 0\n"
       "0 0 0 0 0 0 0 0 0 0\n";
  for (int i = 0; i < 8; ++i) f << "0 0 0 0 0 0 0 0 0 0   # kread, kplot\n";
  // The views draw in colours up to 12; all black, so nothing they draw
  // shows on the black main window.
  f << "13   # nclr\n";
  // Thirteen rows, as nclr announces: colours 0 to 12.
  for (int i = 0; i < 13; ++i) f << "0 0 0\n";
  f << kprlv << "\n";
  return f.str();
}

std::string loaded_log(int kprlv) {
  return "vekbeg start: \n"
         "vekbeg(1): title1= shell-test \n"
         "vekbeg(2): title2= tiny \n"
         "vekbeg 20: new kprlv= " +
         std::to_string(kprlv) +
         "\n"
         "vekbeg end\n";
}

std::string started_log(int kprlv, int hmenum) {
  return loaded_log(kprlv) +
         "vekmn starting fpout\n"
         "vekmn after register class\n"
         "vekwndpr0 starting WM_CREATE\n"
         "vekwndpr1 hmenum= " +
         std::to_string(hmenum) +
         "\n"
         "vekmn after create window\n"
         "vekmn after update window\n";
}

int traced_hmenum(const std::string& log) {
  constexpr std::string_view key = "vekwndpr1 hmenum= ";
  const std::size_t at = log.find(key);
  if (at == std::string::npos) return -1;
  const char* const end = log.data() + log.size();
  int hmenum = -1;
  const auto [past, error] = std::from_chars(log.data() + at + key.size(), end, hmenum);
  // The digits must end at a newline: "7\n" gives 7, while "7x" or a 7 that ends the log gives -1.
  return error == std::errc{} && past != end && *past == '\n' ? hmenum : -1;
}

}  // namespace shelltest
