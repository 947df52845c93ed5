/*
 * Runs the program on a script in a temporary folder and turns what it leaves there into values a
 * test can check. The constructor of ScriptDir writes the run file, run starts the program through
 * the shell and collects its exit status, errors and log, and state and snapshot then read files
 * that the script had written, so they come after run. load_graphs loads the same run file inside
 * the test process, which gives the scales that turn a graph's coordinates into pixels of a
 * snapshot. The remaining functions search the log's text and the dialog part of a state.
 */
#include "tests/views/script_run.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "graph/graphtable.h"
#include "runfile/runfile.h"
#include "shell/tracelog.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no error, so a run that wrote no log has
// an empty log.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The shipped run file with its last line, the trace level for the run,
// replaced.
std::string run_file_at_level(int kprlv) {
  std::string text = read_file(TUNWEL_RUN_FILE);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // With the newlines at the end gone, the last one left stands before the last line: "a\nb\n" at
  // level 1 becomes "a\n1\n".
  size_t last = text.rfind('\n');
  if (last == std::string::npos) throw std::runtime_error("run file has one line");
  return text.substr(0, last + 1) + std::to_string(kprlv) + "\n";
}

// Single quotes make the shell take spaces and dollar signs in a path as they are; the path itself
// must hold no single quote.
std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

}  // namespace

// Pixels outside the picture read as 0, which is also black, so a count of black includes the part
// of a rectangle that lies beyond the edge.
COLORREF Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows are packed, three bytes to a pixel: in a picture 100 wide, pixel (2, 1) starts at byte
  // 306.
  const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return RGB(p[0], p[1], p[2]);
}

// x1 and y1 are left out: x from 10 to 12 and y from 5 to 6 cover two pixels.
int Image::count(COLORREF c, const PixelRect& r) const {
  int n = 0;
  for (int y = r.y0; y < r.y1; y++)
    for (int x = r.x0; x < r.x1; x++) n += pixel(x, y) == c;
  return n;
}

ScriptDir::ScriptDir(int kprlv) {
  std::string pattern = (fs::temp_directory_path() / "tunwel-views-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in pattern, so dir_ is set only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  write_file(dir_ / "twl.run", run_file_at_level(kprlv));
}

ScriptDir::~ScriptDir() {
  // The overload with an error code does not throw, which a destructor must not do.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

// options goes in unquoted, so the shell splits it into separate arguments. A second run in the
// same folder replaces the script and stderr.txt.
RunResult ScriptDir::run(const std::string& script, const std::string& options) const {
  write_file(dir_ / "script.txt", script);
  std::string command = quoted(TUNWEL_EXE) + " --headless " + quoted(dir_ / "script.txt") +
                        " --dir " + quoted(dir_) + " " + options + " >/dev/null 2>" +
                        quoted(dir_ / "stderr.txt");
  int raw = std::system(command.c_str());
  RunResult result;
  // An exit status arrives as 0 to 255; the cast brings back negative ones, so 255 reads as -1.
  // -1000 lies outside that range and marks a command that did not exit normally.
  result.status = WIFEXITED(raw) ? static_cast<signed char>(WEXITSTATUS(raw)) : -1000;
  result.err = read_file(dir_ / "stderr.txt");
  result.log = read_file(dir_ / "vek.out");
  return result;
}

nlohmann::json ScriptDir::state(const std::string& file) const {
  return nlohmann::json::parse(read_file(dir_ / file));
}

Image ScriptDir::snapshot(const std::string& file) const {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  std::string path = (dir_ / file).string();
  if (!png_image_begin_read_from_file(&png, path.c_str()))
    throw std::runtime_error("cannot read " + path);
  // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer's size from it. The
  // row stride of 0 passed below means rows without padding, as pixel expects.
  png.format = PNG_FORMAT_RGB;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot decode " + path);
  return image;
}

// The offset is cut to a whole number before the origin is added: origin 100, xp0 0 and xsc 20 put
// x = 1.99 at 100 + 39 = 139.
int Graphs::line_col(int g, double x) const {
  return origin_x.at(g) + static_cast<int>((x - xp0.at(g)) * xsc.at(g));
}

// Rows count downwards, so the offset is subtracted, again after cutting: origin 300 and an offset
// of 39.8 give 261, not 260.
int Graphs::line_row(int g, double y) const {
  return origin_y.at(g) - static_cast<int>((y - yp0.at(g)) * ysc.at(g));
}

Graphs load_graphs(const ScriptDir& dir) {
  // vekbeg runs with the current folder and the global fpout switched. Both are put back before
  // its result is looked at, so the throw leaves neither changed.
  fs::path cwd = fs::current_path();
  fs::current_path(dir.dir());
  FILE* log = fpout;
  fpout = std::fopen("/dev/null", "w");
  int loaded = vekbeg();
  std::fclose(fpout);
  fpout = log;
  fs::current_path(cwd);
  if (loaded < 0) throw std::runtime_error("the run file does not load");

  Graphs g;
  g.colours.assign(clrstd, clrstd + nclr);
  // Each vector gets one entry per graph in the order of grdef, so the same index g fits them all.
  for (const GraphDef& d : grdef) {
    g.erase.push_back(PixelRect{d.ixy0er.x, d.ixy0er.y, d.ixy1er.x, d.ixy1er.y});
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

int occurrences(const std::string& log, const std::string& text) {
  int n = 0;
  // The search resumes one character on, so overlapping matches count: "aa" occurs twice in "aaa".
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
  return n;
}

namespace {

// The result refers into state, which must outlive it; the callers below copy their value out at
// once.
const nlohmann::json& control(const nlohmann::json& state, int id) {
  if (state["dialog"].is_null()) throw std::runtime_error("no dialog is open");
  for (const nlohmann::json& c : state["dialog"]["controls"])
    if (c["id"] == id) return c;
  throw std::runtime_error("no control " + std::to_string(id));
}

}  // namespace

// No open dialog gives an empty caption here, while text, checked and scroll_pos throw through
// control.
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
