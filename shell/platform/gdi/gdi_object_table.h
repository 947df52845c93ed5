// The pens, brushes and fonts that device contexts select, by handle. Created
// objects take handles 1, 2, 3, ... from one counter, in creation order; stock
// objects have handles of their own that never consume it.
#pragma once

#include <memory>

#include "shell/platform/gdi/font/font_face.h"
#include "shell/platform/winapi.h"

namespace platform {

enum class GdiKind { pen, brush, font };

struct GdiObject {
  GdiKind kind = GdiKind::pen;
  int pen_style = PS_SOLID;
  int pen_width = 0;
  COLORREF color = 0;  // pen or brush colour
  std::shared_ptr<FontFace> font;
};

// 0 when the counter has run up to the stock handles.
HGDIOBJ add_gdi_object(GdiObject object);
// Created and stock objects; null for 0 and unknown handles.
GdiObject* find_gdi_object(HGDIOBJ handle);
// Forgets every created object; the counter starts again at 1.
void forget_gdi_objects();

// Stock object n has handle kStockHandleBase + n.
constexpr HGDIOBJ kStockHandleBase = 0x10000;
GdiObject* find_stock_object(HGDIOBJ handle);

}  // namespace platform
