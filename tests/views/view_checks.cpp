/*
 * Gives the view tests the pixel positions to expect and the means to search what a run left.
 * load_graphs fills a Graphs through the program's own loader, so line_col and line_row use the
 * origins and scales the program itself reads. The readers of a control's text, check and position
 * go through control, which throws when no dialog is open or the id is absent.
 */
#include "tests/views/view_checks.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "graph/graphtable.h"
#include "runfile/runfile.h"
#include "shell/tracelog.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

int Graphs::line_col(int g, double x) const {
  return origin_x.at(g) + static_cast<int>((x - xp0.at(g)) * xsc.at(g));
}

// Rows count downwards while y grows upwards, hence the minus. The cast cuts the fraction off:
// with origin 400, yp0 0 and ysc 10, y = 2.57 gives 25 and row 375.
int Graphs::line_row(int g, double y) const {
  return origin_y.at(g) - static_cast<int>((y - yp0.at(g)) * ysc.at(g));
}

Graphs load_graphs(const fs::path& dir) {
  // The loader's trace goes to /dev/null meanwhile. The caller's log is put back before the result
  // is tested, so a throw doesn't leave fpout on a closed file.
  FILE* log = fpout;
  fpout = std::fopen("/dev/null", "w");
  int loaded = 0;
  {
    const twtest::WorkingDirectory in_dir(dir);
    loaded = vekbeg();
  }
  std::fclose(fpout);
  fpout = log;
  if (loaded < 0) throw std::runtime_error("the run file does not load");

  Graphs g;
  g.colours.assign(clrstd, clrstd + nclr);
  for (const GraphDef& d : grdef) {
    g.erase.push_back(twtest::PixelRect{d.ixy0er.x, d.ixy0er.y, d.ixy1er.x, d.ixy1er.y});
    g.origin_x.push_back(d.ixy0.x);
    g.origin_y.push_back(d.ixy0.y);
    g.xp0.push_back(d.xp0);
    g.xsc.push_back(d.xsc);
    g.yp0.push_back(d.yp0);
    g.ysc.push_back(d.ysc);
  }
  return g;
}

std::vector<std::string> lines_starting(const std::string& log, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

// The search resumes one character on, so overlapping matches count: "aa" occurs twice in "aaa".
int occurrences(const std::string& log, const std::string& text) {
  int n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
  return n;
}

namespace {

const nlohmann::json& control(const nlohmann::json& state, int id) {
  if (state["dialog"].is_null()) throw std::runtime_error("no dialog is open");
  for (const nlohmann::json& c : state["dialog"]["controls"])
    if (c["id"] == id) return c;
  throw std::runtime_error("no control " + std::to_string(id));
}

}  // namespace

std::string dialog_caption(const nlohmann::json& state) {
  return state["dialog"].is_null() ? "" : state["dialog"]["caption"].get<std::string>();
}

std::string text(const nlohmann::json& state, int id) {
  return control(state, id)["text"];
}

bool checked(const nlohmann::json& state, int id) {
  return control(state, id)["checked"];
}

int scroll_pos(const nlohmann::json& state, int id) {
  return control(state, id)["pos"];
}
