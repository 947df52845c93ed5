// GetDC hands out the lowest free context handle, starting at 1, with the
// classic defaults; ReleaseDC frees it and restores nothing.
#include "shell/platform/gdi/device_context.h"

#include <optional>
#include <vector>

#include "shell/platform/gdi/gdi_objects.h"
#include "shell/platform/gdi/recorder.h"

namespace platform {

namespace {

std::vector<std::optional<DeviceContext>>& contexts() {
  static std::vector<std::optional<DeviceContext>> table;
  return table;
}

// A handle of another kind counts as no object at all, so the callers below fall back to their
// defaults.
const GdiObject* selected(HGDIOBJ handle, GdiKind kind) {
  const GdiObject* object = find_gdi_object(handle);
  return object && object->kind == kind ? object : nullptr;
}

}  // namespace

// Handle n lives in slot n - 1, and an emptied slot gives null. The pointer goes into the vector,
// so a later GetDC that grows the table can invalidate it: look the context up again instead of
// keeping it.
DeviceContext* find_device_context(HDC dc) {
  auto& table = contexts();
  if (dc < 1 || static_cast<std::size_t>(dc) > table.size()) return nullptr;
  auto& slot = table[static_cast<std::size_t>(dc) - 1];
  return slot ? &*slot : nullptr;
}

void forget_device_contexts() {
  contexts().clear();
}

Surface* context_surface(const DeviceContext& dc) {
  return client_surface(dc.window);
}

COLORREF pen_color(const DeviceContext& dc) {
  const GdiObject* pen = selected(dc.pen, GdiKind::pen);
  return pen ? pen->color : RGB(0, 0, 0);
}

COLORREF brush_color(const DeviceContext& dc) {
  const GdiObject* brush = selected(dc.brush, GdiKind::brush);
  return brush ? brush->color : RGB(255, 255, 255);
}

// The pointer is borrowed from the font object, which shares ownership of the face. It is null
// when the handle is no font or the font has no face.
FontFace* selected_font(const DeviceContext& dc) {
  const GdiObject* font = selected(dc.font, GdiKind::font);
  return font ? font->font.get() : nullptr;
}

}  // namespace platform

using namespace platform;

HDC GetDC(HWND window) {
  auto& table = contexts();
  // The first empty slot is reused before the table grows: with 1, 2 and 3 handed out and 2
  // released, the scan stops at slot 1 and the handle is 2 again.
  std::size_t slot = 0;
  while (slot < table.size() && table[slot]) ++slot;
  if (slot == table.size()) table.emplace_back();
  // The context is built anew, so a reused slot keeps no colour, mode or selection of its former
  // holder.
  DeviceContext dc;
  dc.window = window;
  dc.pen = GetStockObject(kStockBlackPen);
  dc.brush = GetStockObject(kStockWhiteBrush);
  dc.font = GetStockObject(kStockSystemFont);
  table[slot] = dc;
  const HDC handle = static_cast<HDC>(slot + 1);
  record_call([&] { return DrawCall{"GetDC", window, {handle}, {}, {}}; });
  return handle;
}

int ReleaseDC(HWND window, HDC dc) {
  record_call([&] { return DrawCall{"ReleaseDC", window, {dc}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  // A context is released only through the window it was got for; any other window gives 0 and
  // leaves it in use.
  if (!context || context->window != window) return 0;
  // The slot is emptied but not removed, since erasing it would shift the handles of the later
  // contexts.
  contexts()[static_cast<std::size_t>(dc) - 1].reset();
  return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  record_call([&] { return DrawCall{"SelectObject", dc, {object}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  const GdiObject* found = find_gdi_object(object);
  if (!context || !found) return 0;
  // The object's kind picks the field to replace, so one call serves pens, brushes and fonts.
  HGDIOBJ* slot = found->kind == GdiKind::pen     ? &context->pen
                  : found->kind == GdiKind::brush ? &context->brush
                                                  : &context->font;
  const HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  record_call([&] { return DrawCall{"SetTextColor", dc, {static_cast<long>(color)}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  if (!context) return 0xFFFFFFFF;  // the classic invalid colour
  const COLORREF previous = context->text_color;
  // Only the low 24 bits are stored, 0x01FF0000 becoming 0x00FF0000, so a colour set here is never
  // returned later as the failure value above.
  context->text_color = color & 0xFFFFFF;
  return previous;
}

int SetBkMode(HDC dc, int mode) {
  record_call([&] { return DrawCall{"SetBkMode", dc, {mode}, {}, {}}; });
  DeviceContext* context = find_device_context(dc);
  // An unknown mode fails like an unknown context, with 0, and the old mode stays.
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = context->background_mode;
  context->background_mode = mode;
  return previous;
}
