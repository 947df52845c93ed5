// Menu resources: item, separator, popup ... end (see resource_format.h).
#include "shell/platform/resource/resource_lexer.h"

namespace platform {

Parsed<MenuTemplate> parse_menu(const std::string& text) {
  Parsed<MenuTemplate> result;
  auto lines = tokenize_resource(text);
  if (!lines.value) {
    result.error = lines.error;
    return result;
  }
  MenuTemplate menu;
  // The entry lists being filled: the bar, then each open pop-up.
  std::vector<std::vector<MenuEntry>*> open{&menu.entries};
  for (const ResourceLine& line : *lines.value) {
    ResourceLineReader r(line);
    std::string word = r.expect_word("item, separator, popup or end");
    MenuEntry entry;
    if (word == "item") {
      entry.text = r.expect_text("the item's text");
      entry.id = r.expect_number("the item's id", 0, 65535);
    } else if (word == "separator") {
      entry.kind = MenuEntry::Kind::separator;
    } else if (word == "popup") {
      entry.kind = MenuEntry::Kind::popup;
      entry.text = r.expect_text("the pop-up's text");
    } else if (word == "end") {
      // Only the bar is open at size 1. The error returns before the pop_back below, so open never
      // becomes empty.
      if (open.size() == 1) r.fail("\"end\" without a pop-up");
    } else if (r.ok()) {
      r.fail("unknown menu line \"" + word + "\"");
    }
    r.expect_end();
    if (!r.ok()) {
      result.error = r.error();
      return result;
    }
    if (word == "end") {
      open.pop_back();
    } else {
      open.back()->push_back(std::move(entry));
      // The address is taken after the entry has moved into its list. It stays valid because an
      // outer list does not grow while one of its pop-ups is open; only the innermost list is
      // appended to.
      if (word == "popup") open.push_back(&open.back()->back().children);
    }
  }
  if (open.size() > 1) {
    // Names the outermost open pop-up, which is the bar's last entry: with "A" holding "B" and a
    // single "end", the message names "A".
    result.error = "pop-up \"" + menu.entries.back().text + "\" has no \"end\"";
    return result;
  }
  result.value = std::move(menu);
  return result;
}

}  // namespace platform
