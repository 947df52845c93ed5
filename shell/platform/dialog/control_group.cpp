/*
 * Finds a control's group by walking outwards from its position to the nearest start flags.
 */
#include "shell/platform/dialog/control_group.h"

namespace platform {

namespace {
bool starts_group(HWND control) {
  return find_window(control)->control->group;
}
}  // namespace

ControlGroup group_of(const DialogData& dialog, HWND control) {
  const auto& cs = dialog.controls;
  std::size_t at = 0;
  while (at < cs.size() && cs[at] != control) ++at;
  // With flags at indices 0 and 3 of five controls, index 4 gives [3, 5).
  ControlGroup g{at, at + 1};
  while (g.first > 0 && !starts_group(cs[g.first])) --g.first;
  while (g.end < cs.size() && !starts_group(cs[g.end])) ++g.end;
  return g;
}

}  // namespace platform
