// The client surfaces of top-level windows. Device contexts look a surface up
// by window handle on every call, so a surface may go while a context is out.
#include <map>
#include <memory>

#include "shell/platform/gdi/surface.h"

namespace platform {

namespace {

std::map<HWND, std::unique_ptr<Surface>>& surfaces() {
  static std::map<HWND, std::unique_ptr<Surface>> table;
  return table;
}

}  // namespace

Surface* create_client_surface(HWND window, int width, int height) {
  auto& slot = surfaces()[window];
  slot = std::make_unique<Surface>(width, height);
  return slot.get();
}

void destroy_client_surface(HWND window) {
  surfaces().erase(window);
}

void destroy_client_surfaces() {
  surfaces().clear();
}

Surface* client_surface(HWND window) {
  auto it = surfaces().find(window);
  return it == surfaces().end() ? nullptr : it->second.get();
}

}  // namespace platform
