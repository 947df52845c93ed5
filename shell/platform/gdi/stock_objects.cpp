// The stock brushes, pens and system font. The system font is opened on first
// use, so that programs that never draw text never load it.
#include "shell/platform/gdi/gdi_object_table.h"
#include "shell/platform/gdi/gdi_objects.h"

namespace platform {

namespace {

GdiObject brush(COLORREF color) {
  return GdiObject{GdiKind::brush, PS_SOLID, 0, color, nullptr};
}
GdiObject pen(COLORREF color) {
  return GdiObject{GdiKind::pen, PS_SOLID, 0, color, nullptr};
}

GdiObject system_font() {
  LOGFONTA description{};
  description.lfHeight = 16;
  description.lfWeight = FW_BOLD;
  description.lfPitchAndFamily = 0x20;  // variable pitch, sans-serif
  return GdiObject{GdiKind::font, PS_SOLID, 0, 0, FontFace::open(description)};
}

}  // namespace

// Each object is a function-local static, built when its handle is first looked up and kept until
// the program ends, so the pointer stays valid and repeated lookups give the same object. A handle
// whose offset from kStockHandleBase matches no case gives null.
GdiObject* find_stock_object(HGDIOBJ handle) {
  switch (handle - kStockHandleBase) {
    case kStockWhiteBrush: {
      static GdiObject o = brush(RGB(255, 255, 255));
      return &o;
    }
    case kStockLightGrayBrush: {
      static GdiObject o = brush(RGB(192, 192, 192));
      return &o;
    }
    case kStockGrayBrush: {
      static GdiObject o = brush(RGB(128, 128, 128));
      return &o;
    }
    case kStockDarkGrayBrush: {
      static GdiObject o = brush(RGB(64, 64, 64));
      return &o;
    }
    case kStockBlackBrush: {
      static GdiObject o = brush(RGB(0, 0, 0));
      return &o;
    }
    case kStockWhitePen: {
      static GdiObject o = pen(RGB(255, 255, 255));
      return &o;
    }
    case kStockBlackPen: {
      static GdiObject o = pen(RGB(0, 0, 0));
      return &o;
    }
    case kStockSystemFont: {
      // FontFace::open runs once here, and later lookups reuse its result.
      static GdiObject o = system_font();
      return &o;
    }
    default:
      return nullptr;
  }
}

}  // namespace platform

// The lookup doubles as the validity test, so merely asking for the system font's handle already
// opens the font. Numbers outside 0 to 255, or without a stock object, give 0.
HGDIOBJ GetStockObject(int object) {
  const HGDIOBJ handle = platform::kStockHandleBase + object;
  return object >= 0 && object < 256 && platform::find_stock_object(handle) ? handle : 0;
}
