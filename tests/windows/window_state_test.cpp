// The window system's state as displays read it.
#include "shell/platform/display/window_state.h"

#include <gtest/gtest.h>

#include "shell/platform/display/user_input.h"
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

}  // namespace
}  // namespace platform
