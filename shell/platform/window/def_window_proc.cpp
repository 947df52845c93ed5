// The default handling of a window's messages.
#include "shell/platform/winapi.h"

// Closing destroys the window. Nothing else needs the default handling's
// help: the main window's own scroll bar has no thumb to move, and a window
// without a paint handler keeps what its surface holds.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}
