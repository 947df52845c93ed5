// The headless display: the script's lines, the script run against the
// window system, and the process's exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/platform/display/core/display_core.h"
#include "shell/platform/display/core/page_protocol.h"
#include "shell/platform/display/headless/headless_script.h"
#include "shell/platform/display/headless/script_line.h"
#include "shell/platform/display/window_state.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/source_tree.h"
#include "tests/windows/window_fixture.h"

namespace platform {
namespace {

using Kind = ScriptLine::Kind;
using nlohmann::json;

// The small program of headless_demo.cpp, where this folder's CMakeLists.txt builds it.
std::filesystem::path headless_demo() {
  // The tests of the process start this program; the others call the script reader or
  // HeadlessScript directly.
  return twtest::build_file("tests/windows/tw_headless_demo");
}

// A line and what it reads as: the page's messages it stands for (as a JSON
// array), or the file it writes.
struct GoodLine {
  // The input is one line without its line break; blanks around it and a comment behind it are
  // part of what is tested.
  const char* line;
  Kind kind;
  // Compared as parsed JSON, so neither blanks nor the order of the keys matter. It is "[]" for a
  // line that feeds no action.
  const char* actions;
  const char* path;
};

TEST(ScriptLine, ReadsEveryAction) {
  // The scroll names stand for the codes 0 to 8, and a bare number is taken as the code itself:
  // "scroll 70 4 12" reads like thumbposition 12. A drag is the one line here that becomes several
  // actions: track (5), position (4) and end (8), the last without a position. A file name may
  // hold blanks, as in "out/a b.png", but loses those at its end.
  const GoodLine cases[] = {
      {"", Kind::none, "[]", ""},
      {"   # only a comment", Kind::none, "[]", ""},
      {"menu 141", Kind::actions, R"([{"do":"menu","id":141}])", ""},
      {"  click 700   # Finish", Kind::actions, R"([{"do":"click","id":700}])", ""},
      {"scroll 70 lineleft", Kind::actions, R"([{"do":"scroll","id":70,"code":0}])", ""},
      {"scroll 70 lineright", Kind::actions, R"([{"do":"scroll","id":70,"code":1}])", ""},
      {"scroll 70 pageleft", Kind::actions, R"([{"do":"scroll","id":70,"code":2}])", ""},
      {"scroll 70 pageright", Kind::actions, R"([{"do":"scroll","id":70,"code":3}])", ""},
      {"scroll 70 thumbposition 500", Kind::actions,
       R"([{"do":"scroll","id":70,"code":4,"pos":500}])", ""},
      {"scroll 71 thumbtrack 3", Kind::actions, R"([{"do":"scroll","id":71,"code":5,"pos":3}])",
       ""},
      {"scroll 70 left", Kind::actions, R"([{"do":"scroll","id":70,"code":6}])", ""},
      {"scroll 70 right", Kind::actions, R"([{"do":"scroll","id":70,"code":7}])", ""},
      {"scroll 70 endscroll", Kind::actions, R"([{"do":"scroll","id":70,"code":8}])", ""},
      {"scroll 70 4 12", Kind::actions, R"([{"do":"scroll","id":70,"code":4,"pos":12}])", ""},
      {"scroll 70 12", Kind::actions, R"([{"do":"scroll","id":70,"code":12}])", ""},
      {"drag 72 1000", Kind::actions,
       R"([{"do":"scroll","id":72,"code":5,"pos":1000},{"do":"scroll","id":72,"code":4,"pos":1000},
           {"do":"scroll","id":72,"code":8}])",
       ""},
      {"key enter", Kind::actions, R"([{"do":"key","key":"enter"}])", ""},
      {"close", Kind::actions, R"([{"do":"close"}])", ""},
      {"snapshot out/a b.png  ", Kind::snapshot, "[]", "out/a b.png"},
      {"state s.json # after", Kind::state, "[]", "s.json"},
      {"readings r.json", Kind::readings, "[]", "r.json"},
      {"panel clear-log", Kind::actions, R"([{"do":"readings","command":"clear-log"}])", ""},
  };
  for (const GoodLine& c : cases) {
    ScriptLine read;
    std::string error;
    // An assertion, not an expectation: after a failed read the fields below would mean nothing.
    ASSERT_TRUE(parse_script_line(c.line, read, error)) << c.line << ": " << error;
    EXPECT_EQ(read.kind, c.kind) << c.line;
    EXPECT_EQ(json(read.actions), json::parse(c.actions)) << c.line;
    EXPECT_EQ(read.path, c.path) << c.line;
  }
  // Every key a page can send, by its name, and the same key in the action.
  const std::pair<const char*, Key> keys[] = {
      {"key enter", Key::enter},     {"key escape", Key::escape}, {"key tab", Key::tab},
      {"key backtab", Key::backtab}, {"key left", Key::left},     {"key right", Key::right},
      {"key up", Key::up},           {"key down", Key::down},
  };
  for (const auto& [line, key] : keys) {
    ScriptLine read;
    std::string error;
    ASSERT_TRUE(parse_script_line(line, read, error)) << line;
    ASSERT_EQ(read.actions.size(), 1u) << line;
    // The action goes back through the parser of the page's messages, so this holds the script's
    // key names and the page's key names together. A key renamed on one side only fails here.
    std::optional<display::Action> a = display::parse_action(read.actions[0].dump());
    ASSERT_TRUE(a) << line;
    EXPECT_EQ(a->key, key) << line;
  }
}

TEST(ScriptLine, RefusesWhatItCannotRead) {
  // These are the whole messages. The expected form depends on the code: thumbtrack must have a
  // position, lineleft must not, and an unknown code gets the form with POS in brackets. "7a"
  // shows that an id must be a number to its last character.
  const std::pair<const char*, const char*> cases[] = {
      {"menu", "expected \"menu ID\""},
      {"menu 1 2", "expected \"menu ID\""},
      {"click x", "bad id \"x\""},
      {"click 7a", "bad id \"7a\""},
      {"scroll 70", "expected \"scroll ID CODE [POS]\""},
      {"scroll 70 sideways", "bad scroll code \"sideways\""},
      {"scroll 70 thumbtrack", "expected \"scroll ID CODE POS\""},
      {"scroll 70 lineleft 5", "expected \"scroll ID CODE\""},
      {"scroll 70 thumbposition high", "bad position \"high\""},
      {"drag 70", "expected \"drag ID POS\""},
      {"key space", "unknown key \"space\""},
      {"key", "expected \"key enter|escape|tab|backtab|left|right|up|down\""},
      {"close now", "expected \"close\""},
      {"snapshot", "expected \"snapshot FILE\""},
      {"readings", "expected \"readings FILE\""},
      {"panel", "expected \"panel COMMAND\""},
      {"panel check now", "expected \"panel COMMAND\""},
      {"replay", "expected \"replay FILE\""},
      {"press 700", "unknown action \"press\""},
  };
  for (const auto& [line, message] : cases) {
    ScriptLine read;
    std::string error;
    EXPECT_FALSE(parse_script_line(line, read, error)) << line;
    EXPECT_EQ(error, message) << line;
  }
}

// A page's recording, replayed: its actions as they were sent; a file that
// is no recording of this version is refused with what is wrong.
TEST(ScriptLine, ReplayReadsARecordingsActionsAndRefusesABadOne) {
  const twtest::Scratch dir;
  // The two times, 0 and 40, are there to be read and checked; the actions compared below no
  // longer carry them.
  const std::string good = R"({"version":1,"runFile":"x","actions":[)"
                           R"({"t":0,"action":{"do":"menu","id":141}},)"
                           R"({"t":40,"action":{"do":"scroll","id":70,"code":4,"pos":9}}]})";
  dir.write("good.json", good);
  // The same two objects serve every read below, so each failing read has to replace the error of
  // the one before.
  ScriptLine read;
  std::string error;
  ASSERT_TRUE(parse_script_line("replay " + (dir / "good.json").string(), read, error)) << error;
  EXPECT_EQ(read.kind, Kind::actions);
  // A replay sets this flag on the line it reads, besides giving the actions.
  EXPECT_TRUE(read.refusals_passed);
  EXPECT_EQ(json(read.actions),
            json::parse(R"([{"do":"menu","id":141},{"do":"scroll","id":70,"code":4,"pos":9}])"));

  const std::string many = R"({"t":0,"action":{"do":"menu","id":141}},)";
  // This text grows just past 10 MB and is never closed. Since the size is what gets reported, and
  // not incomplete JSON, the size must be checked before the text is parsed.
  std::string huge = R"({"version":1,"runFile":"x","actions":[)";
  while (huge.size() <= 10 * 1024 * 1024) huge += many;
  // The cut at 60 characters falls right after "do": in the first action, so the JSON breaks off
  // inside an object. The times 5 and then 1 are refused at action 2, as actions are counted from
  // 1. An id given as the text "141" is no action, though the number 141 is.
  const std::pair<std::string, const char*> bad[] = {
      {good.substr(0, 60), "the recording is not complete JSON"},
      {R"({"version":2,"runFile":"x","actions":[]})", "the recording is not of version 1"},
      {R"([1,2])", "the recording is not of version 1"},
      {R"({"version":1,"runFile":3,"actions":[]})", "the recording has no run file text (runFile)"},
      {R"({"version":1,"runFile":"x","actions":{}})",
       "the recording has no list of actions (actions)"},
      {R"({"version":1,"runFile":"x","actions":[{"t":"0","action":{"do":"ok"}}]})",
       "action 1 of the recording has no time (t) at or after the one before"},
      {R"({"version":1,"runFile":"x","actions":[{"t":5,"action":{"do":"ok"}},{"t":1,"action":{"do":"ok"}}]})",
       "action 2 of the recording has no time (t) at or after the one before"},
      {R"({"version":1,"runFile":"x","actions":[{"t":0,"action":{"do":"menu","id":"141"}}]})",
       "action 1 of the recording is not an action of the program"},
      {R"({"version":1,"runFile":"x","actions":[{"t":0,"action":{"do":"format"}}]})",
       "action 1 of the recording is not an action of the program"},
      {huge, "the recording is larger than 4 MB"},
  };
  for (const auto& [text, message] : bad) {
    dir.write("bad.json", text);
    EXPECT_FALSE(parse_script_line("replay " + (dir / "bad.json").string(), read, error))
        << message;
    EXPECT_EQ(error, message);
  }
  // A file that cannot be read has a message of its own, with its path, unlike a recording with
  // bad contents.
  EXPECT_FALSE(parse_script_line("replay " + (dir / "none.json").string(), read, error));
  EXPECT_EQ(error, "cannot read the recording " + (dir / "none.json").string());
}

using HeadlessRun = WindowTest;

// A script attached to a display core of its own, as the headless display
// plays it.
struct Played {
  // The core is built with the script and the script is then attached to the core, so each knows
  // the other. The script must stay declared first: members are built in that order and destroyed
  // in the reverse one, so the script outlives the core that refers to it.
  explicit Played(const std::string& text) : script("script", text) { script.attach(core); }
  HeadlessScript script;
  display::DisplayCore core{script, no_tile_encoder()};
};

// Snapshot and state lines run at once; each action line is one step.
TEST_F(HeadlessRun, StepsFeedOneActionEachAndWriteFilesOnTheWay) {
  create_main_window();
  const twtest::Scratch scratch;
  const std::string dir = scratch.path().string() + "/";
  Played played("# a script\n\nstate " + dir + "tw_s1.json\nclick 11\n" + "snapshot " + dir +
                "tw_a.png\ndrag 70 50\nkey escape\n");
  HeadlessScript& script = played.script;
  std::vector<HeadlessScript::Step> steps;
  // The first step is taken while the dialog is still being opened, and the others from the
  // display's steps, so actions are fed both inside a procedure and between messages.
  procedure = [&](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      // The range has to be set before the drag is fed, since a position outside the bar's range
      // is refused.
      SetScrollRange(GetDlgItem(d, 70), SB_CTL, 0, 100, FALSE);
      steps.push_back(script.step());  // the state line, then the click
    }
    return FALSE;
  };
  display.steps = {[&] { steps.push_back(script.step()); },  // snapshot, drag
                   [&] { steps.push_back(script.step()); },  // key
                   [&] { steps.push_back(script.step()); }};
  run_dialog("TESTDLG", {});
  using Step = HeadlessScript::Step;
  // Three action lines give three fed steps, and the state and snapshot lines add none. The end is
  // told by a step of its own, the fourth, not along with the last action.
  EXPECT_EQ(steps, (std::vector<Step>{Step::fed, Step::fed, Step::fed, Step::ended}));
  std::vector<std::pair<UINT, WPARAM>> got;
  // The dialog gets other messages too; only those a script's action causes are compared.
  for (const Received& r : dialog_log)
    if (r.message == WM_COMMAND || r.message == WM_HSCROLL) got.emplace_back(r.message, r.wparam);
  // The low word holds the scroll code and the high word the position: the drag to 50 arrives as
  // 5, 4 and 8, and the end carries position 0. Escape arrives as the command IDCANCEL.
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 11},
                                                       {WM_HSCROLL, MAKEWPARAM(5, 50)},
                                                       {WM_HSCROLL, MAKEWPARAM(4, 50)},
                                                       {WM_HSCROLL, MAKEWPARAM(8, 0)},
                                                       {WM_COMMAND, IDCANCEL}}));
  std::ifstream state(dir + "tw_s1.json");
  EXPECT_EQ(nlohmann::json::parse(state)["windows"][0]["title"], "main");
  std::ifstream png(dir + "tw_a.png", std::ios::binary);
  // A PNG file starts with one byte that is not text, followed by the letters PNG, so the
  // comparison skips the first byte.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(HeadlessRun, FailuresNameTheLine) {
  create_main_window();
  const std::pair<const char*, const char*> cases[] = {
      {"menu 141\n", "line 1: the command is not an item of the main window's menu: menu 141"},
      {"\n# x\nclick 5\n", "line 3: no window can take the action: click 5"},
      {"jump\n", "line 1: unknown action \"jump\": jump"},
      {"state /nonexistent/dir/s.json\n", "line 1: cannot write /nonexistent/dir/s.json"},
      {"panel check\n", "line 1: nothing takes readings commands: panel check"},
  };
  for (const auto& [text, error] : cases) {
    // A new script and core for each case, so that no failure is carried into the next one.
    Played played(text);
    HeadlessScript& script = played.script;
    EXPECT_EQ(script.step(), HeadlessScript::Step::failed) << text;
    // Only the start is compared, because a message may go on after the part given here.
    EXPECT_EQ(script.error().substr(0, std::string(error).size()), error);
  }
}

// The script's user answers a message box at once, through the core, before
// any other line is played.
TEST_F(HeadlessRun, AMessageBoxIsAnsweredBeforeTheNextLine) {
  create_main_window();
  Played played("menu 141\n");
  // The answer is arranged before the box is shown. The menu line is still unplayed afterwards, so
  // answering took no line of the script.
  played.script.answer_box();
  played.core.show_message_box("TUNWEL Error", "Something failed");
  EXPECT_EQ(played.script.unplayed().lines, 1u);
  EXPECT_FALSE(played.script.failed());
}

// Runs the demo program on a script in a folder of its own; its output and
// error streams are kept.
twtest::Outcome run_demo(const std::string& script_text) {
  const twtest::Scratch dir;
  dir.write("script.txt", script_text);
  // The script's folder is the program's working folder, so messages name plain "script.txt" and
  // files such as s.json are written beside it.
  return twtest::run({headless_demo(), {"script.txt"}, dir.path()});
}

TEST(HeadlessProcess, ScriptEndEndsTheProgramWithStatusZero) {
  // The message box goes to the error stream and takes no line to answer. Enter comes to the
  // dialog as control 60, which ends it with 7. The last "menu 1" opens the dialog again and the
  // script ends inside it: there is no second "dialog" line and no "quit" line, and the status is
  // 0, not the 4 of the program's own quit.
  twtest::Outcome p = run_demo(
      "menu 2\nmenu 1\nclick 21\nscroll 70 thumbposition 50\ndrag 70 60\nstate s.json\n"
      "key enter\nsnapshot a.png\nmenu 1\n");
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.err, "Demo: hello\n");
  EXPECT_EQ(p.out,
            "command 21\nscroll 4 50\nscroll 5 60\nscroll 4 60\nscroll 8 0\ncommand 60\n"
            "dialog 7\n");
}

// The lines after the end are told; the status stays the program's own.
TEST(HeadlessProcess, CloseEndsThroughTheProgramsOwnQuit) {
  twtest::Outcome p = run_demo("close\nmenu 1\n");
  EXPECT_EQ(p.status, 4);
  EXPECT_EQ(p.out, "quit 4\n");
  EXPECT_EQ(p.err, "script.txt: the program ended before line 2: 1 line was not played\n");
  p = run_demo("close\n\n# after the end\nmenu 1\nbad line\n  \nstate s.json\n");
  EXPECT_EQ(p.status, 4);
  EXPECT_EQ(p.err, "script.txt: the program ended before line 4: 3 lines were not played\n");
}

TEST(HeadlessProcess, BadLineStopsWithStatusTwoNamingTheLine) {
  // The first case stops at click 99, so the click on 60 that would end the dialog is never
  // played. In the second, the open dialog keeps the main window disabled and its menu out of
  // reach. The literals with \x9b are split because a hex escape takes in every hex digit that
  // follows, here the 31.
  const std::pair<const char*, const char*> cases[] = {
      {"menu 1\nclick 99\nclick 60\n", "script.txt line 2: no such control in the active dialog"},
      {"menu 1\n# fine\nmenu 2\n", "script.txt line 3: the window is disabled"},
      {"menu 1\nclick\n", "script.txt line 2: expected \"click ID\""},
      {"menu 1\nscroll 70 thumbtrack 101\n", "script.txt line 2: the position is outside"},
      // Control bytes reach the terminal escaped, as \xNN.
      {"menu 1\nclick \x1b]0;owned\x07\x1b[2J\n",
       "script.txt line 2: bad id \"\\x1b]0;owned\\x07\\x1b[2J\": click "
       "\\x1b]0;owned\\x07\\x1b[2J\n"},
      {"\x9b"
       "31mjump\r\n",
       "script.txt line 1: unknown action \"\\x9b31mjump\": \\x9b31mjump\\x0d\n"},
  };
  for (const auto& [script, message] : cases) {
    twtest::Outcome p = run_demo(script);
    EXPECT_EQ(p.status, 2) << script;
    // A search from the end limited to position 0 asks whether the text starts with the message.
    EXPECT_EQ(p.err.rfind(message, 0), 0u) << p.err;
    EXPECT_EQ(p.out, "") << "the dialog never ended";
  }
}

// A script file that cannot be one is refused at once, before any window:
// a folder, an endless file, a line or a file too long for a script.
TEST(HeadlessProcess, WhatIsNoScriptIsRefusedAtOnceWithTwo) {
  const twtest::Scratch dir;
  std::filesystem::create_directory(dir / "folder");
  dir.write("long_line.txt", "menu 1\n\n" + std::string(64 * 1024 + 1, 'a') + "\nmenu 1\n");
  dir.write("longest_line.txt", "menu 1\n" + std::string(64 * 1024, 'a') + "\n");
  // Nothing but line breaks, one byte over 64 MB: every line is empty, so only the limit on the
  // whole file can refuse it.
  dir.write("too_long.txt", std::string(64 * 1024 * 1024 + 1, '\n'));
  // /dev/zero gives neither a line break nor an end, so it is the limit on a line that stops the
  // reading. If that were checked only once a line is complete, this case would never finish.
  const struct {
    std::string script, err;
  } cases[] = {
      {"missing.txt", "cannot read the script missing.txt: No such file or directory\n"},
      {"folder", "cannot read the script folder: Is a directory\n"},
      {"/dev/zero", "/dev/zero line 1: longer than 65536 bytes\n"},
      {"long_line.txt", "long_line.txt line 3: longer than 65536 bytes\n"},
      {"too_long.txt", "cannot read the script too_long.txt: longer than 67108864 bytes\n"},
  };
  for (const auto& c : cases) {
    twtest::Outcome p = twtest::run({headless_demo(), {c.script}, dir.path()});
    EXPECT_EQ(p.status, 2) << c.script;
    EXPECT_EQ(p.err, c.err);
    EXPECT_EQ(p.out, "");
  }
  // The longest line a script may have is read, and refused as any unknown action.
  twtest::Outcome p = twtest::run({headless_demo(), {"longest_line.txt"}, dir.path()});
  EXPECT_EQ(p.status, 2);
  EXPECT_EQ(p.err.rfind("longest_line.txt line 2: unknown action \"aaa", 0), 0u) << p.err;
  // The refused line is 65536 bytes long, but the message quotes only a part of it.
  EXPECT_LT(p.err.size(), 400u) << "cut short";
}

}  // namespace
}  // namespace platform
