// The window system's state as a display sees it: windows with titles and
// styles, the main window's menu, the active dialog's controls with their
// kinds, ids, texts, pixel rectangles, check states and scroll positions.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform/display/state_tree.h"
#include "shell/platform/winapi.h"

namespace platform {

nlohmann::json window_state();
// The same as parts, those of what did not change since the last call
// shared with the parts that call gave.
StatePart window_state_parts();
// Bumped on every change of what window_state() returns.
unsigned long window_state_version();

// Makes the state from the parts it made before: a window's, a control's or
// a menu's part is made again only when its stamp moved, the active
// dialog's only when it or one of its controls changed.
class WindowStateParts {
 public:
  StatePart make();

 private:
  struct Kept {
    unsigned long stamp = 0;
    StatePart part;
    unsigned long made = 0;  // the last make() that used it
  };
  using Members = std::vector<std::pair<std::string, StatePart>>;
  template <class Build>
  const StatePart& kept(std::map<HWND, Kept>& parts, HWND handle, unsigned long stamp, Build build);
  StatePart dialog_part(HWND handle);
  StatePart menu_part(HMENU handle);

  unsigned long makes_ = 0;
  std::map<HWND, Kept> windows_, controls_;  // their parts by handle
  struct {
    HWND handle = 0;
    unsigned long stamp = 0;
    Members head;  // every member but the controls
    std::vector<StatePart> controls;
    StatePart part;
  } dialog_;
  struct {
    HMENU handle = 0;
    unsigned long stamp = 0;
    StatePart part;
  } menu_;
};

}  // namespace platform
