// Device contexts: what GetDC hands out and the drawing calls draw through.
// A context belongs to a window and finds that window's client surface on
// every call; a window without a surface gives a context that draws nowhere.
#pragma once

#include "shell/platform/gdi/gdi_object_table.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"

namespace platform {

struct DeviceContext {
  HWND window = 0;
  HGDIOBJ pen = 0;
  HGDIOBJ brush = 0;
  HGDIOBJ font = 0;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF background_color = RGB(255, 255, 255);
  int background_mode = OPAQUE;
  POINT position{0, 0};
};

// Null for handles that GetDC did not hand out or that were released.
DeviceContext* find_device_context(HDC dc);
// Forgets every context, released or not; GetDC starts again at 1.
void forget_device_contexts();
// The surface a context draws on; null when its window has none.
Surface* context_surface(const DeviceContext& dc);
// The selected object's colour and font, falling back to the defaults.
COLORREF pen_color(const DeviceContext& dc);
COLORREF brush_color(const DeviceContext& dc);
FontFace* selected_font(const DeviceContext& dc);

}  // namespace platform
