// What the views' tests read from a headless run of tunwel on the shipped run
// file (tests/support runs it): the run file's graphs as the program reads
// them, the active dialog in a state dump, and the log's lines.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/platform/winapi.h"
#include "tests/support/snapshots.h"

// The colours and graphs of the run file, as the program reads them.
struct Graphs {
  std::vector<COLORREF> colours;
  std::vector<twtest::PixelRect> erase;  // erase rectangle of each graph
  std::vector<int> origin_x, origin_y;   // ixy0
  std::vector<double> xp0, xsc, yp0, ysc;
  COLORREF colour(int i) const { return colours.at(i); }
  twtest::PixelRect erase_rect(int g) const { return erase.at(g); }
  // The pixel column and row of a line's point at data x or y in graph g.
  int line_col(int g, double x) const;
  int line_row(int g, double y) const;
};
// Loaded from the run file in dir.
Graphs load_graphs(const std::filesystem::path& dir);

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
