#include "shell/platform/display/headless/script_line.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "shell/platform/winapi.h"

namespace platform {

namespace {

bool read_int(const std::string& word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

struct CodeName {
  const char* name;
  int code;
};
constexpr CodeName kCodes[] = {
    {"lineleft", SB_LINELEFT},
    {"lineright", SB_LINERIGHT},
    {"pageleft", SB_PAGELEFT},
    {"pageright", SB_PAGERIGHT},
    {"thumbposition", SB_THUMBPOSITION},
    {"thumbtrack", SB_THUMBTRACK},
    {"left", SB_LEFT},
    {"right", SB_RIGHT},
    {"endscroll", SB_ENDSCROLL},
};

bool read_code(const std::string& word, int& code) {
  for (const CodeName& c : kCodes)
    if (word == c.name) {
      code = c.code;
      return true;
    }
  return read_int(word, code);
}

}  // namespace

bool parse_script_line(const std::string& line, ScriptAction& action, std::string& error) {
  const std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  action = ScriptAction{};
  if (words.empty()) return true;

  const std::string& verb = words[0];
  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  auto want = [&](std::size_t n, const char* usage) {
    return words.size() == n ? true : fail(std::string("expected \"") + usage + "\"");
  };
  if (verb == "menu" || verb == "click") {
    if (!want(2, verb == "menu" ? "menu ID" : "click ID")) return false;
    action.kind = verb == "menu" ? ScriptAction::Kind::menu : ScriptAction::Kind::click;
    if (!read_int(words[1], action.id)) return fail("bad id \"" + words[1] + "\"");
  } else if (verb == "scroll") {
    if (words.size() < 3) return fail("expected \"scroll ID CODE [POS]\"");
    action.kind = ScriptAction::Kind::scroll;
    if (!read_int(words[1], action.id)) return fail("bad id \"" + words[1] + "\"");
    if (!read_code(words[2], action.code)) return fail("bad scroll code \"" + words[2] + "\"");
    const bool thumb = action.code == SB_THUMBPOSITION || action.code == SB_THUMBTRACK;
    if (!want(thumb ? 4 : 3, thumb ? "scroll ID CODE POS" : "scroll ID CODE")) return false;
    if (thumb && !read_int(words[3], action.pos)) return fail("bad position \"" + words[3] + "\"");
  } else if (verb == "drag") {
    if (!want(3, "drag ID POS")) return false;
    action.kind = ScriptAction::Kind::drag;
    if (!read_int(words[1], action.id)) return fail("bad id \"" + words[1] + "\"");
    if (!read_int(words[2], action.pos)) return fail("bad position \"" + words[2] + "\"");
  } else if (verb == "key") {
    if (!want(2, "key enter|escape|tab|backtab|left|right|up|down")) return false;
    action.kind = ScriptAction::Kind::key;
    std::optional<Key> key = key_named(words[1]);
    if (!key) return fail("unknown key \"" + words[1] + "\"");
    action.key = *key;
  } else if (verb == "close") {
    if (!want(1, "close")) return false;
    action.kind = ScriptAction::Kind::close;
  } else if (verb == "panel") {
    if (!want(2, "panel COMMAND")) return false;
    action.kind = ScriptAction::Kind::panel;
    action.path = words[1];
  } else if (verb == "snapshot" || verb == "state" || verb == "readings") {
    if (words.size() < 2) return fail("expected \"" + verb + " FILE\"");
    action.kind = verb == "snapshot" ? ScriptAction::Kind::snapshot
                  : verb == "state"  ? ScriptAction::Kind::state
                                     : ScriptAction::Kind::readings;
    // The file is the rest of the line, blanks inside kept.
    std::size_t start = text.find_first_not_of(" \t", text.find(verb) + verb.size());
    std::size_t end = text.find_last_not_of(" \t\r");
    action.path = text.substr(start, end - start + 1);
  } else {
    return fail("unknown action \"" + verb + "\"");
  }
  return true;
}

}  // namespace platform
