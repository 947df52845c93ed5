// The window system's state as displays read it.
#include "shell/platform/display/window_state.h"

#include <gtest/gtest.h>

#include "shell/platform/display/user_input.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/resource/resources.h"
#include "tests/windows/window_fixture.h"

namespace platform {
namespace {

using nlohmann::json;
using WindowState = WindowTest;

json rect(int x, int y, int w, int h) {
  return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

TEST_F(WindowState, ListsWindowsAndTheMainMenu) {
  EXPECT_EQ(window_state(), json({{"windows", json::array()},
                                  {"menu", nullptr},
                                  {"dialog", nullptr},
                                  {"message_box", nullptr}}));
  register_resource("TESTMENU",
                    "item \"TryE\" 141\npopup \"&Help\"\n item \"About\" 163\n"
                    " separator\nend\n");
  create_main_window();
  SetMenu(main, LoadMenuA(1, "TESTMENU"));
  json s = window_state();
  ASSERT_EQ(s["windows"].size(), 1u);
  EXPECT_EQ(s["windows"][0], json({{"handle", 1},
                                   {"class", "testwin"},
                                   {"title", "main"},
                                   {"style",
                                    {"visible", "caption", "sysmenu", "thickframe", "minimizebox",
                                     "maximizebox", "hscroll"}},
                                   {"visible", true},
                                   {"enabled", true},
                                   {"owner", 0},
                                   {"rect", rect(0, 0, 1024, 768)}}));
  EXPECT_EQ(s["menu"], json::parse(R"({"handle": 1, "entries": [
      {"kind": "command", "text": "TryE", "id": 141},
      {"kind": "popup", "text": "&Help", "entries": [
        {"kind": "command", "text": "About", "id": 163}, {"kind": "separator"}]}]})"));
}

// Dialog units become pixels at 6/4 across and 14/8 down, truncated.
TEST_F(WindowState, DescribesTheActiveDialogInPixels) {
  create_main_window();
  procedure = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) SetScrollRange(GetDlgItem(d, 70), SB_CTL, 0, 1000, FALSE);
    return FALSE;
  };
  json s;
  run_dialog("TESTDLG", {[&] {
                           input_click(21);
                           input_key(Key::tab);
                         },
                         [&] { s = window_state(); }});
  ASSERT_TRUE(s["dialog"].is_object());
  json d = s["dialog"];
  EXPECT_EQ(d["handle"], 2);
  EXPECT_EQ(d["template"], "TESTDLG");
  EXPECT_EQ(d["caption"], "Test dialog");
  EXPECT_EQ(d["owner"], 1);
  EXPECT_EQ(d["rect"], rect(15, 35, 180, 140));
  EXPECT_EQ(d["font"], json({{"size", 8}, {"face", "Greek Arial"}}));
  EXPECT_EQ(d["close_box"], true);
  EXPECT_EQ(d["focus"], 22) << "the click took the focus, then Tab moved it";
  ASSERT_EQ(d["controls"].size(), 12u);
  EXPECT_EQ(d["controls"][1], json({{"handle", 4},
                                    {"kind", "autoradiobutton"},
                                    {"id", 11},
                                    {"text", "one"},
                                    {"rect", rect(6, 21, 45, 17)},
                                    {"enabled", true},
                                    {"group", false},
                                    {"checked", false}}));
  EXPECT_EQ(d["controls"][4]["checked"], true);
  EXPECT_EQ(d["controls"][3]["group"], true);
  EXPECT_EQ(d["controls"][0]["kind"], "ltext");
  EXPECT_FALSE(d["controls"][0].contains("checked"));
  json bar = d["controls"][8];
  EXPECT_EQ(bar["kind"], "hscrollbar");
  EXPECT_EQ(bar["text"], "");
  EXPECT_EQ(bar["rect"], rect(60, 91, 90, 15));
  EXPECT_EQ(bar["min"], 0);
  EXPECT_EQ(bar["max"], 1000);
  EXPECT_EQ(bar["pos"], 0);
  EXPECT_EQ(d["controls"][10]["enabled"], false);
  ASSERT_EQ(s["windows"].size(), 2u);
  EXPECT_EQ(s["windows"][1]["class"], "dialog");
  EXPECT_EQ(s["windows"][1]["style"], json({"popup", "caption", "sysmenu", "modalframe"}));
  EXPECT_EQ(s["windows"][0]["enabled"], false);
}

TEST_F(WindowState, VersionMovesWithEveryChangeAndOnlyThen) {
  create_main_window();
  std::vector<std::pair<const char*, std::function<void(HWND)>>> changes = {
      {"text", [](HWND d) { SetDlgItemTextA(d, 40, "1"); }},
      {"check", [](HWND d) { CheckDlgButton(d, 30, BST_CHECKED); }},
      {"radio", [](HWND d) { CheckRadioButton(d, 11, 12, 12); }},
      {"range", [](HWND d) { SetScrollRange(GetDlgItem(d, 70), SB_CTL, 0, 10, FALSE); }},
      {"position", [](HWND d) { SetScrollPos(GetDlgItem(d, 70), SB_CTL, 3, TRUE); }},
      {"end", [](HWND d) { EndDialog(d, 1); }},
  };
  run_dialog("TESTDLG", {[&] {
               for (const auto& [name, change] : changes) {
                 auto before = window_state_version();
                 window_state();
                 GetDlgItem(dialog, 40);
                 SendDlgItemMessageA(dialog, 30, BM_GETCHECK, 0, 0);
                 EXPECT_EQ(window_state_version(), before) << "reading changes nothing";
                 change(dialog);
                 EXPECT_GT(window_state_version(), before) << name;
               }
             }});
  auto before = window_state_version();
  MessageBoxA(0, "t", "c", MB_OK);
  EXPECT_GT(window_state_version(), before);
}

// The display sees the box in the state while it shows it.
class BoxWatcher : public ScriptedDisplay {
 public:
  json seen;
  void show_message_box(const std::string& caption, const std::string& text) override {
    ScriptedDisplay::show_message_box(caption, text);
    seen = window_state()["message_box"];
  }
};

TEST_F(WindowState, ShowsTheMessageBoxWhileItIsUp) {
  BoxWatcher watcher;
  set_display(&watcher);
  MessageBoxA(0, "Error reading run file! This program will quit.", "TUNWEL Error", MB_ICONERROR);
  EXPECT_EQ(watcher.seen, json({{"caption", "TUNWEL Error"},
                                {"text", "Error reading run file! This program will quit."}}));
}

// Every version of the state as parts, each checked as it comes: the parts
// kept from earlier versions make what parts made from nothing make (no
// change went by without its stamp), and the patch over the parts from any
// earlier version, as a page that lags gets it, is the one over the whole
// values, the same text as the json diff of two whole states gives and the
// same operations as json::diff.
class Versions : public ScriptedDisplay {
 public:
  void record(const std::string& what) {
    const StatePart now = window_state_parts();
    const json whole = assemble(*now);
    EXPECT_EQ(whole.dump(), assemble(*WindowStateParts().make()).dump()) << what;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const json from = assemble(*parts[i]);
      json ops = json::array(), reference = json::array();
      std::string path;
      diff_into(*parts[i], *now, path, ops);
      diff_into(from, whole, path, reference);
      EXPECT_EQ(ops.dump(), reference.dump()) << what << ", from version " << i;
      EXPECT_EQ(ops, json::diff(from, whole)) << what << ", from version " << i;
    }
    parts.push_back(now);
  }
  void show_message_box(const std::string& caption, const std::string& text) override {
    ScriptedDisplay::show_message_box(caption, text);
    record("message box " + caption);
  }

  std::vector<StatePart> parts;
};

TEST_F(WindowState, PartsKeptFollowEveryChange) {
  Versions v;
  v.record("nothing");
  create_main_window();
  v.record("main window");
  register_resource("TESTMENU", "item \"TryE\" 141\npopup \"&Help\"\n item \"About\" 163\nend\n");
  SetMenu(main, LoadMenuA(1, "TESTMENU"));
  v.record("menu");
  procedure = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) SetScrollRange(GetDlgItem(d, 70), SB_CTL, 0, 1000, FALSE);
    return FALSE;
  };
  auto step = [&](const char* what, std::function<void()> change) {
    return [&v, what, change] {
      v.record(what);
      change();
    };
  };
  const std::vector<std::function<void()>> steps = {
      step("dialog open", [] { input_click(21); }),
      step("radio clicked", [] { input_key(Key::tab); }),
      step("tab", [] { input_key(Key::up); }),
      step("arrow", [] { input_click(30); }),
      step("check box",
           [&] {
             EndDialog(dialog, 0);
             input_click(50);  // a message for the loop to see the end
           }),
  };
  run_dialog("TESTDLG", {steps.begin(), steps.end()});
  v.record("first dialog gone");
  run_dialog("TESTDLG", {[&] {
               v.record("second dialog open");
               const HWND bar = GetDlgItem(dialog, 70);
               const std::vector<std::pair<const char*, std::function<void()>>> changes = {
                   {"text", [&] { SetDlgItemTextA(dialog, 40, "7"); }},
                   {"check", [&] { CheckDlgButton(dialog, 30, BST_CHECKED); }},
                   {"radio", [&] { CheckRadioButton(dialog, 11, 12, 12); }},
                   {"position", [&] { SetScrollPos(bar, SB_CTL, 500, TRUE); }},
                   {"range", [&] { SetScrollRange(bar, SB_CTL, 0, 10, FALSE); }},
                   {"bar pressed", [&] { input_scroll(70, SB_THUMBTRACK, 3); }},
                   {"focused control destroyed", [&] { DestroyWindow(bar); }},
                   {"control destroyed", [&] { DestroyWindow(GetDlgItem(dialog, 11)); }},
                   {"message box",
                    [&] {
                      set_display(&v);  // which sees the state while the box shows
                      MessageBoxA(main, "text", "caption", MB_OK);
                      set_display(&display);
                    }},
                   {"ended", [&] { EndDialog(dialog, 1); }},
               };
               for (const auto& [what, change] : changes) {
                 change();
                 v.record(what);
               }
               input_click(50);
             }});
  v.record("second dialog gone");
  // Handles start again at 1: the parts of the windows and the menu that had
  // them before are not taken for the new ones.
  reset_window_system();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "testwin";
  RegisterClassA(&wc);
  register_resource("OTHERMENU", "item \"Quit\" 9\n");
  create_main_window();
  SetMenu(main, LoadMenuA(1, "OTHERMENU"));
  v.record("after a reset");
  ShowWindow(main, SW_HIDE);
  v.record("main hidden");
  DestroyWindow(main);
  v.record("main destroyed");
  EXPECT_EQ(v.parts.size(), 25u) << "every step ran";
}

}  // namespace
}  // namespace platform
