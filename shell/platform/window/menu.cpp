// Menus loaded by name from the program's resources and attached to windows.
#include <cstdio>

#include "shell/platform/resource/resources.h"
#include "shell/platform/window/window_table.h"

namespace platform {

namespace {
bool has_command(const std::vector<MenuEntry>& entries, int id) {
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::command && e.id == id) return true;
    if (e.kind == MenuEntry::Kind::popup && has_command(e.children, id)) return true;
  }
  return false;
}
}  // namespace

bool menu_has_command(HMENU menu, int id) {
  auto& menus = window_system().menus;
  auto it = menus.find(menu);
  return it != menus.end() && has_command(it->second.menu.entries, id);
}

}  // namespace platform

using namespace platform;

// The instance is always the program's own. 0 for an unknown or broken menu;
// what is wrong with a broken one goes to standard error.
HMENU LoadMenuA(HINSTANCE, const char* name) {
  if (!is_resource_name(name)) return 0;
  const std::string* text = find_resource(name);
  if (!text) return 0;
  auto menu = parse_menu(*text);
  if (!menu.value) {
    std::fprintf(stderr, "menu %s: %s\n", name, menu.error.c_str());
    return 0;
  }
  WindowSystem& ws = window_system();
  HMENU handle = ws.next_menu++;
  ws.menus[handle] = LoadedMenu{std::move(*menu.value), next_stamp()};
  return handle;
}

BOOL SetMenu(HWND window, HMENU menu) {
  Window* w = find_window(window);
  if (!w || (menu != 0 && !window_system().menus.count(menu))) return FALSE;
  w->menu = menu;
  note_state_change();
  return TRUE;
}
