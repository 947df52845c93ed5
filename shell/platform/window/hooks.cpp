// Hooks: procedures that see every message a window procedure has handled
// (WH_CALLWNDPROCRET), chained from the one installed last to the first.
#include <algorithm>

#include "shell/platform/window/window_table.h"

using namespace platform;

namespace {

// The WH_CALLWNDPROCRET hook installed before position `below` (the
// number of hooks: the last one), or null.
const Hook* older_hook(std::size_t below) {
  const std::vector<Hook>& hooks = window_system().hooks;
  for (std::size_t i = std::min(below, hooks.size()); i-- > 0;)
    if (hooks[i].id == WH_CALLWNDPROCRET) return &hooks[i];
  return nullptr;
}

// The position of a hook among those installed, or their number when it is not there.
std::size_t position(HHOOK hook) {
  const std::vector<Hook>& hooks = window_system().hooks;
  return std::find_if(hooks.begin(), hooks.end(),
                      [hook](const Hook& h) { return h.handle == hook; }) -
         hooks.begin();
}

LRESULT call(const Hook* hook, int code, WPARAM wparam, LPARAM lparam) {
  return hook ? hook->proc(code, wparam, lparam) : 0;
}

}  // namespace

namespace platform {

// wParam is nonzero: every message comes from this thread.
void call_wndproc_ret_hooks(const CWPRETSTRUCT& handled) {
  CWPRETSTRUCT copy = handled;  // a hook may not change what the window got
  call(older_hook(window_system().hooks.size()), HC_ACTION, 1, reinterpret_cast<LPARAM>(&copy));
}

}  // namespace platform

// Only WH_CALLWNDPROCRET hooks of this thread (0 or any thread id) exist here.
HHOOK SetWindowsHookExA(int id, HOOKPROC procedure, HINSTANCE, DWORD) {
  if (id != WH_CALLWNDPROCRET || !procedure) return 0;
  WindowSystem& ws = window_system();
  ws.hooks.push_back(Hook{ws.next_hook++, id, procedure});
  return ws.hooks.back().handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::vector<Hook>& hooks = window_system().hooks;
  const std::size_t at = position(hook);
  if (at == hooks.size()) return FALSE;
  hooks.erase(hooks.begin() + static_cast<std::ptrdiff_t>(at));
  return TRUE;
}

// The next hook after `hook` in the chain; 0 when there is none, or when
// `hook` has been removed meanwhile.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
  const std::size_t at = position(hook);
  if (at == window_system().hooks.size()) return 0;
  return call(older_hook(at), code, wparam, lparam);
}
