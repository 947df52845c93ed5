// Groups of a dialog's controls, as the templates mark them: a group runs
// from a control flagged as starting one to the control before the next such
// flag; the controls before the first flag form a group too. Automatic radio
// buttons clear the others of their group, and the arrow keys move the focus
// within one.
#pragma once

#include <cstddef>

#include "shell/platform/window/window_table.h"

namespace platform {

// Indices into the dialog's controls (template order): [first, end).
struct ControlGroup {
  std::size_t first = 0;
  std::size_t end = 0;
};

// The group of a control of the dialog.
ControlGroup group_of(const DialogData& dialog, HWND control);

}  // namespace platform
