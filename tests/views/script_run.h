// Runs the real tunwel on a headless script in a temporary working directory
// that holds a copy of the shipped run file, and reads back what the run
// left there: the exit status, standard error, the log, state dumps and
// snapshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/platform/winapi.h"

// A rectangle of pixels, [x0, x1) x [y0, y1).
struct PixelRect {
  int x0, y0, x1, y1;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows of width*3 bytes, top down
  COLORREF pixel(int x, int y) const;
  // How many pixels of the rectangle [x0, x1) x [y0, y1) have colour c.
  int count(COLORREF c, const PixelRect& r) const;
  int count(COLORREF c) const { return count(c, PixelRect{0, 0, width, height}); }
};

struct RunResult {
  int status = -1;
  std::string err;  // standard error
  std::string log;  // vek.out
};

class ScriptDir {
 public:
  // kprlv: the trace level for the run, written into the copy's last line.
  explicit ScriptDir(int kprlv = 0);
  ~ScriptDir();
  ScriptDir(const ScriptDir&) = delete;
  ScriptDir& operator=(const ScriptDir&) = delete;

  // options: more of tunwel's options, such as "--no-readings".
  RunResult run(const std::string& script, const std::string& options = "") const;
  nlohmann::json state(const std::string& file) const;
  Image snapshot(const std::string& file) const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// The colours and graphs of the run file, as the program reads them.
struct Graphs {
  std::vector<COLORREF> colours;
  std::vector<PixelRect> erase;         // erase rectangle of each graph
  std::vector<int> origin_x, origin_y;  // ixy0
  std::vector<double> xp0, xsc, yp0, ysc;
  COLORREF colour(int i) const { return colours.at(i); }
  PixelRect erase_rect(int g) const { return erase.at(g); }
  // The pixel column and row of a line's point at data x or y in graph g.
  int line_col(int g, double x) const;
  int line_row(int g, double y) const;
};
Graphs load_graphs(const ScriptDir& dir);

// From a state dump: the active dialog's caption ("" when none is open), and
// its controls' texts, check states and scroll positions by id.
std::string dialog_caption(const nlohmann::json& state);
std::string text(const nlohmann::json& state, int id);
bool checked(const nlohmann::json& state, int id);
int scroll_pos(const nlohmann::json& state, int id);
// The lines of the log that start with prefix, in order.
std::vector<std::string> lines_starting(const std::string& log, const std::string& prefix);
// How often text occurs in the log.
int occurrences(const std::string& log, const std::string& text);
