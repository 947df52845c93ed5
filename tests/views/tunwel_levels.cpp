/*
 * Runs the levels program through the shell in the script's directory, with its output sent to
 * levels.txt, and parses that table into a map; a failed run or an unexpected header throws.
 */
#include "tests/views/tunwel_levels.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::map<LevelKey, std::string> levels_at(const ScriptDir& dir, const std::vector<int>& positions) {
  std::string command = "cd '" + dir.dir().string() + "' && " TUNWEL_LEVELS_EXE;
  for (int p : positions) command += " --pos " + std::to_string(p);
  command += " >levels.txt";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("tunwel-levels failed");
  std::ifstream in(dir.dir() / "levels.txt");
  std::string line;
  std::getline(in, line);
  if (line != "pos\txwid\titype\tband\tist\tenergy") throw std::runtime_error("header " + line);
  std::map<LevelKey, std::string> rows;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int pos, itype, band, ist;
    std::string xwid, energy;
    fields >> pos >> xwid >> itype >> band >> ist >> energy;
    // A later row with the same key replaces the earlier one. xwid is read only to step over its
    // column.
    rows[{pos, itype, band, ist}] = energy;
  }
  return rows;
}

std::string levels_digits(double energy) {
  char text[48];
  std::snprintf(text, sizeof text, "%.10f", energy);
  return text;
}
