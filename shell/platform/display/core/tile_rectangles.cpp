#include "shell/platform/display/core/tile_rectangles.h"

#include <cstddef>

namespace platform::display {

std::vector<TileRectangle> rectangles_of(int columns, const std::vector<TileRun>& runs) {
  std::vector<TileRectangle> out;
  // The rectangles that reach the row of tiles above the run's, and those
  // that reach its own, both from left to right.
  std::vector<std::size_t> above, reached;
  std::size_t next_above = 0;
  int row = -1;
  for (const TileRun& run : runs) {
    const int r = run.first / columns, column = run.first % columns;
    if (r != row) {
      above = r == row + 1 ? std::move(reached) : std::vector<std::size_t>{};
      reached.clear();
      next_above = 0;
      row = r;
    }
    while (next_above < above.size() && out[above[next_above]].first % columns < column)
      ++next_above;
    if (next_above < above.size() && out[above[next_above]].first % columns == column &&
        out[above[next_above]].columns == run.count) {
      ++out[above[next_above]].rows;
      reached.push_back(above[next_above]);
    } else {
      out.push_back(TileRectangle{run.first, run.count, 1});
      reached.push_back(out.size() - 1);
    }
  }
  return out;
}

}  // namespace platform::display
