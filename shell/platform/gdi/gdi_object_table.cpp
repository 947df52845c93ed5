/*
 * Keeps created objects in a vector where handle n is element n - 1, and sends handles from
 * kStockHandleBase up to the stock lookup.
 */
#include "shell/platform/gdi/gdi_object_table.h"

#include <vector>

namespace platform {

namespace {

std::vector<GdiObject>& created() {
  static std::vector<GdiObject> objects;
  return objects;
}

}  // namespace

HGDIOBJ add_gdi_object(GdiObject object) {
  auto& objects = created();
  // The last handle given is 0xFFFF, just below the stock range.
  if (objects.size() + 1 >= static_cast<std::size_t>(kStockHandleBase)) return 0;
  objects.push_back(std::move(object));
  return static_cast<HGDIOBJ>(objects.size());
}

// Adding an object can move the vector, so don't hold this pointer across add_gdi_object.
GdiObject* find_gdi_object(HGDIOBJ handle) {
  if (handle >= kStockHandleBase) return find_stock_object(handle);
  auto& objects = created();
  if (handle < 1 || static_cast<std::size_t>(handle) > objects.size()) return nullptr;
  return &objects[static_cast<std::size_t>(handle) - 1];
}

void forget_gdi_objects() {
  created().clear();
}

}  // namespace platform
