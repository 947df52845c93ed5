/*
 * Carries messages and actions between the C++ program and the page's JavaScript object. The EM_JS
 * functions hold the JavaScript side, and the functions in platform::browser wrap them in C++
 * types. Text is decoded into a JavaScript string, while binary data goes out as a view of the
 * program's memory.
 */
#include "shell/platform/display/browser/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, tunwel_send_to_page, (const char* bytes, int size, int binary), {
  Module.tunwelPage.message(binary ? HEAPU8.subarray(bytes, bytes + size)
                                   : UTF8ToString(bytes, size));
});

// Listed in ASYNCIFY_IMPORTS: the program's stack is unwound here and
// rewound when the page wakes it, or at the timeout.
EM_JS(void, tunwel_wait_for_page, (double timeout_ms), {
  return Asyncify.handleSleep(function(wake) {
    // The timer and the page can both call once(); this flag lets only the first resume the
    // program, since one sleep may be woken only once.
    let woken = false;
    let timer = null;
    const once = function() {
      if (woken) return;
      woken = true;
      if (timer !== null) clearTimeout(timer);
      wake();
    };
    // Set before whenAction, which may call once() immediately and must then find the timer to
    // clear it. A negative timeout sets none.
    if (timeout_ms >= 0) timer = setTimeout(once, timeout_ms);
    Module.tunwelPage.whenAction(once);
  });
});

EM_JS(char*, tunwel_take_action, (), {
  const text = Module.tunwelPage.takeAction();
  if (text === null || text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(void, tunwel_finished, (), {
  Module.tunwelPage.finished(Module);
});
// clang-format on

}  // namespace

namespace platform::browser {

void send_to_page(const std::string& bytes, bool binary) {
  tunwel_send_to_page(bytes.data(), static_cast<int>(bytes.size()), binary ? 1 : 0);
}

void wait_for_page(double timeout_ms) {
  tunwel_wait_for_page(timeout_ms);
}

std::optional<std::string> take_action() {
  char* text = tunwel_take_action();
  if (!text) return std::nullopt;
  std::string out(text);
  // The JavaScript side allocated the text with _malloc, so it is released here once copied.
  std::free(text);
  return out;
}

void tell_page_finished() {
  tunwel_finished();
}

}  // namespace platform::browser
