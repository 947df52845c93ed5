#include "shell/platform/display/headless/script_line.h"

#include <charconv>
#include <sstream>

#include "shell/platform/display/core/user_actions.h"
#include "shell/platform/display/headless/recording_file.h"
#include "shell/platform/winapi.h"

namespace platform {

namespace {

using nlohmann::json;
using Words = std::vector<std::string>;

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

bool is_thumb(int code) {
  return code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
}

// The verbs only scripts have, in the same form as the actions' own.
constexpr const char* kDrag = "drag ID POS";
constexpr const char* kPanel = "panel COMMAND";

// "expected" and the form as a user reads it, the keys spelled out.
std::string expected(std::string form) {
  if (auto at = form.find("KEY"); at != std::string::npos)
    form.replace(at, 3, display::key_list("|"));
  return "expected \"" + form + "\"";
}

// One field from its word into the message; "" or what is wrong.
std::string read_field(const std::string& slot, const std::string& word, json& message) {
  int n = 0;
  if (slot == "ID") {
    if (!read_int(word, n)) return "bad id \"" + word + "\"";
    message["id"] = n;
  } else if (slot == "CODE") {
    if (!read_code(word, n)) return "bad scroll code \"" + word + "\"";
    message["code"] = n;
  } else if (slot == "POS") {
    if (!read_int(word, n)) return "bad position \"" + word + "\"";
    message["pos"] = n;
  } else if (slot == "KEY") {
    if (!display::key_named(word)) return "unknown key \"" + word + "\"";
    message["key"] = word;
  } else {
    message["command"] = word;
  }
  return "";
}

// The words after the verb, read by `form` ("scroll ID CODE [POS]": the
// bracketed field follows a thumb code and no other) into the message's
// fields; "" or what is wrong.
std::string read_fields(const Words& words, const std::string& form, json& message) {
  std::istringstream in(form);
  Words slots;
  for (std::string s; in >> s;) slots.push_back(s);
  slots.erase(slots.begin());
  const std::size_t given = words.size() - 1;
  std::size_t required = 0;
  while (required < slots.size() && slots[required][0] != '[') ++required;
  if (given < required || (required == slots.size() && given != required)) return expected(form);
  for (std::size_t i = 0; i < required; ++i)
    if (std::string e = read_field(slots[i], words[i + 1], message); !e.empty()) return e;
  if (required == slots.size()) return "";
  const bool thumb = is_thumb(message.value("code", 0));
  const std::string optional = slots[required].substr(1, slots[required].size() - 2);
  std::string shown = form.substr(0, form.find(" [")) + (thumb ? " " + optional : "");
  if (given != required + (thumb ? 1 : 0)) return expected(shown);
  return thumb ? read_field(optional, words[required + 1], message) : "";
}

// A thumb drag: the track, then the final position, then the end.
std::vector<json> drag(const json& fields) {
  const int id = fields["id"], pos = fields["pos"];
  return {{{"do", "scroll"}, {"id", id}, {"code", SB_THUMBTRACK}, {"pos", pos}},
          {{"do", "scroll"}, {"id", id}, {"code", SB_THUMBPOSITION}, {"pos", pos}},
          {{"do", "scroll"}, {"id", id}, {"code", SB_ENDSCROLL}}};
}

}  // namespace

bool parse_script_line(const std::string& line, ScriptLine& read, std::string& error) {
  const std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  Words words;
  for (std::string w; in >> w;) words.push_back(w);
  read = ScriptLine{};
  if (words.empty()) return true;

  const std::string& verb = words[0];
  auto actions = [&](const char* form, json message) {
    error = read_fields(words, form, message);
    if (!error.empty()) return false;
    read.kind = ScriptLine::Kind::actions;
    read.actions = verb == "drag" ? drag(message) : std::vector<json>{std::move(message)};
    return true;
  };
  for (const display::ActionName& a : display::action_names())
    if (a.script && verb == a.verb) return actions(a.script, json{{"do", a.verb}});
  if (verb == "drag") return actions(kDrag, json::object());
  if (verb == "panel") return actions(kPanel, json{{"do", "readings"}});
  if (verb == "snapshot" || verb == "state" || verb == "readings" || verb == "replay") {
    if (words.size() < 2) {
      error = "expected \"" + verb + " FILE\"";
      return false;
    }
    // The file is the rest of the line, blanks inside kept.
    std::size_t start = text.find_first_not_of(" \t", text.find(verb) + verb.size());
    std::size_t end = text.find_last_not_of(" \t\r");
    read.path = text.substr(start, end - start + 1);
    if (verb == "replay") {
      // As the page replays: an action the program refuses is passed over.
      read.kind = ScriptLine::Kind::actions;
      read.refusals_passed = true;
      return read_recording(read.path, read.actions, error);
    }
    read.kind = verb == "snapshot" ? ScriptLine::Kind::snapshot
                : verb == "state"  ? ScriptLine::Kind::state
                                   : ScriptLine::Kind::readings;
    return true;
  }
  error = "unknown action \"" + verb + "\"";
  return false;
}

}  // namespace platform
