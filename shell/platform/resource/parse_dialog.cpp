// Dialog template resources: frame lines, then one line per control (see
// resource_format.h).
#include <algorithm>
#include <array>
#include <utility>

#include "shell/platform/resource/resource_lexer.h"

namespace platform {

namespace {

// Serves both directions: find_kind goes from word to kind, control_kind_name from kind to word. A
// new ControlKind needs an entry here, or its word is refused and its name comes out as "?".
constexpr std::array<std::pair<ControlKind, const char*>, 9> kKinds{{
    {ControlKind::pushbutton, "pushbutton"},
    {ControlKind::defpushbutton, "defpushbutton"},
    {ControlKind::autoradiobutton, "autoradiobutton"},
    {ControlKind::autocheckbox, "autocheckbox"},
    {ControlKind::groupbox, "groupbox"},
    {ControlKind::ltext, "ltext"},
    {ControlKind::rtext, "rtext"},
    {ControlKind::ctext, "ctext"},
    {ControlKind::hscrollbar, "hscrollbar"},
}};

constexpr std::array<const char*, 4> kStyles{"popup", "caption", "sysmenu", "modalframe"};

const ControlKind* find_kind(const std::string& word) {
  // Bound by reference, so the pointer returned leads into kKinds itself, which lasts as long as
  // the program; a copy would leave it dangling.
  for (const auto& [kind, name] : kKinds)
    if (word == name) return &kind;
  return nullptr;
}

void read_control(ResourceLineReader& r, ControlKind kind, ControlTemplate& c) {
  c.kind = kind;
  c.id = r.expect_number("the control's id", -1, 65535);
  // Only peeks, so a control without a text goes straight from its id to its position: "hscrollbar
  // 70 82,16 97x10" leaves c.text empty.
  if (r.next_is(ResourceToken::Type::text)) c.text = r.expect_text("the control's text");
  r.expect_position(c.x, c.y);
  r.expect_size(c.w, c.h);
  // The test of ok() is what ends the loop on a bad flag: a failed expect_word consumes no token,
  // so at_end() would stay false.
  while (r.ok() && !r.at_end()) {
    std::string flag = r.expect_word("a flag (group or disabled)");
    if (flag == "group") {
      c.group = true;
    } else if (flag == "disabled") {
      c.disabled = true;
    } else if (r.ok()) {
      r.fail("unknown flag \"" + flag + "\"");
    }
  }
}

// Reads one frame line; `seen` holds the frame words already read.
void read_frame_line(ResourceLineReader& r, const std::string& word, DialogTemplate& d,
                     std::vector<std::string>& seen) {
  if (std::find(seen.begin(), seen.end(), word) != seen.end()) {
    r.fail("\"" + word + "\" given twice");
    return;
  }
  // parse_dialog looks in this list afterwards for the required words.
  seen.push_back(word);
  if (word == "caption") {
    d.caption = r.expect_text("the caption");
  } else if (word == "at") {
    r.expect_position(d.x, d.y);
  } else if (word == "size") {
    r.expect_size(d.w, d.h);
  } else if (word == "font") {
    d.font_size = r.expect_number("the font size", 1, 144);
    d.font_face = r.expect_text("the font face");
  } else {  // style
    while (r.ok() && !r.at_end()) {
      std::string style = r.expect_word("a style word");
      if (std::find_if(kStyles.begin(), kStyles.end(), [&](const char* s) { return style == s; }) ==
          kStyles.end())
        r.fail("unknown style \"" + style + "\"");
      else
        d.styles.push_back(style);
    }
  }
  // Refuses leftovers, such as the 5 in "at 310,90 5".
  r.expect_end();
}

}  // namespace

const char* control_kind_name(ControlKind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  return "?";
}

bool DialogTemplate::has_style(const std::string& word) const {
  return std::find(styles.begin(), styles.end(), word) != styles.end();
}

Parsed<DialogTemplate> parse_dialog(const std::string& text) {
  Parsed<DialogTemplate> result;
  auto lines = tokenize_resource(text);
  if (!lines.value) {
    result.error = lines.error;
    return result;
  }
  DialogTemplate d;
  std::vector<std::string> seen;
  bool has_default = false;
  for (const ResourceLine& line : *lines.value) {
    ResourceLineReader r(line);
    std::string word = r.expect_word("a frame word or a control kind");
    // When expect_word fails, word is empty and matches no branch, so the error it set reaches the
    // check at the end of the loop body.
    if (const ControlKind* kind = find_kind(word)) {
      ControlTemplate c;
      read_control(r, *kind, c);
      if (*kind == ControlKind::defpushbutton) {
        if (has_default) r.fail("a second default push button");
        has_default = true;
      }
      d.controls.push_back(std::move(c));
    } else if (word == "caption" || word == "at" || word == "size" || word == "font" ||
               word == "style") {
      // The line is still read after this failure, but the reader hands out no more tokens once an
      // error is set, and d is dropped when the error is returned.
      if (!d.controls.empty()) r.fail("\"" + word + "\" after the first control");
      read_frame_line(r, word, d, seen);
    } else if (r.ok()) {
      r.fail("unknown dialog line \"" + word + "\"");
    }
    if (!r.ok()) {
      result.error = r.error();
      return result;
    }
  }
  // This can only be judged after the last line, so the message carries no line number.
  for (const char* required : {"at", "size"}) {
    if (std::find(seen.begin(), seen.end(), required) == seen.end()) {
      result.error = std::string("the template has no \"") + required + "\" line";
      return result;
    }
  }
  result.value = std::move(d);
  return result;
}

}  // namespace platform
