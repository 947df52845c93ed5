#include "shell/platform/display/browser/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, tunwel_send_message, (const char* text), {
  Module.tunwelPage.message(UTF8ToString(text));
});

EM_JS(void, tunwel_send_pixels, (int x, int y, int w, int h, const unsigned char* rgba), {
  Module.tunwelPage.pixels(x, y, w, h, HEAPU8.slice(rgba, rgba + w * h * 4));
});

// Listed in ASYNCIFY_IMPORTS: the program's stack is unwound here and
// rewound when the page wakes it.
EM_JS(void, tunwel_wait_for_page, (), {
  return Asyncify.handleSleep(function(wake) { Module.tunwelPage.whenAction(wake); });
});

EM_JS(char*, tunwel_take_action, (), {
  const text = Module.tunwelPage.takeAction();
  if (text === null || text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

}  // namespace

namespace platform::browser {

void send_message(const std::string& text) {
  tunwel_send_message(text.c_str());
}

void send_pixels(int x, int y, int w, int h, const std::uint8_t* rgba) {
  tunwel_send_pixels(x, y, w, h, rgba);
}

void wait_for_page() {
  tunwel_wait_for_page();
}

std::optional<std::string> take_action() {
  char* text = tunwel_take_action();
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace platform::browser
