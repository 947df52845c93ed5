// What a module that observes the windows without changing them relies on:
// WH_CALLWNDPROCRET hooks, window texts and scroll positions, and the
// readings channel between the program and the displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/platform/display/readings_feed.h"
#include "shell/platform/display/user_input.h"
#include "shell/platform/readings.h"
#include "tests/windows/window_fixture.h"

namespace platform {
namespace {

using Observing = WindowTest;

// What the hooks saw: which hook, and the message with the procedure's result.
struct Seen {
  // 1 for the hook installed first, 2 for the second and 3 for the one that leaves.
  int hook;
  HWND window;
  UINT message;
  WPARAM wparam;
  LRESULT result;
  // Compares all five fields, so a test can check a whole list, its order included, in one
  // expectation.
  bool operator==(const Seen&) const = default;
};
// Hooks are plain functions without an argument of the test's own, so what they record and the
// handles they pass on have to be global.
std::vector<Seen> seen;
HHOOK first = 0, second = 0;
bool second_passes_on = true;

// The message is recorded before it is passed on, so the list shows the order in which the hooks
// were called. Hook 1 always calls the next hook; hook 2 does so only while second_passes_on is
// set, and otherwise returns 0, which keeps hook 1 from being called at all.
LRESULT note(int hook, HHOOK handle, int code, WPARAM wparam, LPARAM lparam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  EXPECT_EQ(code, HC_ACTION);
  seen.push_back({hook, m->hwnd, m->message, m->wParam, m->lResult});
  return hook == 1 || second_passes_on ? CallNextHookEx(handle, code, wparam, lparam) : 0;
}
LRESULT first_hook(int code, WPARAM wparam, LPARAM lparam) {
  return note(1, first, code, wparam, lparam);
}
LRESULT second_hook(int code, WPARAM wparam, LPARAM lparam) {
  return note(2, second, code, wparam, lparam);
}

// A hook that takes itself out while it is being called.
HHOOK leaving = 0;
LRESULT leaving_hook(int code, WPARAM wparam, LPARAM lparam) {
  // Only the fact of the call is recorded, with zeros in place of the message.
  seen.push_back({3, 0, 0, 0, 0});
  UnhookWindowsHookEx(leaving);
  return CallNextHookEx(leaving, code, wparam, lparam);
}

// Only the dialog's own messages, as the hooks saw them.
std::vector<Seen> dialog_messages(HWND dialog) {
  std::vector<Seen> out;
  for (const Seen& s : seen)
    if (s.window == dialog) out.push_back(s);
  return out;
}

class Hooks : public Observing {
 protected:
  // The list and the switch outlive a test, so they are set back before each one.
  void SetUp() override {
    Observing::SetUp();
    seen.clear();
    second_passes_on = true;
  }
};

TEST_F(Hooks, SeeEveryMessageAProcedureHandledWithItsResultTheLastInstalledFirst) {
  first = SetWindowsHookExA(WH_CALLWNDPROCRET, first_hook, 0, 0);
  second = SetWindowsHookExA(WH_CALLWNDPROCRET, second_hook, 0, 0);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, first);
  create_main_window();
  // The hook installed last is called first. WM_CREATE is the only message the hooks get while the
  // main window is created.
  EXPECT_EQ(seen, (std::vector<Seen>{{2, main, WM_CREATE, 0, 0}, {1, main, WM_CREATE, 0, 0}}));

  // A dialog: the hooks see what its procedure answered, for messages sent
  // (the opening) and dispatched (a scroll notification) alike.
  procedure = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // TRUE for the scroll alone, so the result the hooks record can be told from that of the other
    // messages.
    return message == WM_HSCROLL ? TRUE : FALSE;
  };
  seen.clear();
  run_dialog("TESTDLG", {[] { input_scroll(70, SB_LINERIGHT, 0); },
                         [] {
                           // Switched off before the click, so the command reaches hook 2 only,
                           // while the scroll one step earlier still reached both.
                           second_passes_on = false;
                           input_click(60);
                         }});
  std::vector<Seen> got = dialog_messages(dialog);
  // Guards the fixed indexes below: two entries for the opening, two for the scroll and one for
  // the command. Later messages may follow.
  ASSERT_GE(got.size(), 5u);
  // The wparam is taken from the entry itself, so it is left unchecked.
  EXPECT_EQ(got[0], (Seen{2, dialog, WM_INITDIALOG, got[0].wparam, FALSE}));
  EXPECT_EQ(got[1].hook, 1);
  EXPECT_EQ(got[2], (Seen{2, dialog, WM_HSCROLL, SB_LINERIGHT, TRUE}));
  EXPECT_EQ(got[3], (Seen{1, dialog, WM_HSCROLL, SB_LINERIGHT, TRUE}));
  // A hook that does not pass the message on ends the chain.
  EXPECT_EQ(got[4], (Seen{2, dialog, WM_COMMAND, MAKEWPARAM(60, BN_CLICKED), FALSE}));
  for (const Seen& s : got) EXPECT_FALSE(s.hook == 1 && s.message == WM_COMMAND);

  EXPECT_TRUE(UnhookWindowsHookEx(second));
  // A handle is good for one removal; the second try fails and leaves the first hook in place.
  EXPECT_FALSE(UnhookWindowsHookEx(second));
  EXPECT_TRUE(UnhookWindowsHookEx(first));
  seen.clear();
  DestroyWindow(main);
  EXPECT_EQ(seen, std::vector<Seen>{});
}

TEST_F(Hooks, OnlyCallWndProcRetHooksAreTaken) {
  // A refused hook gives the null handle. Passing on from a handle that was never given out, 99,
  // gives 0.
  EXPECT_EQ(SetWindowsHookExA(4, first_hook, 0, 0), 0);  // WH_CALLWNDPROC
  EXPECT_EQ(SetWindowsHookExA(WH_CALLWNDPROCRET, nullptr, 0, 0), 0);
  EXPECT_EQ(CallNextHookEx(99, HC_ACTION, 0, 0), 0);
}

TEST_F(Hooks, AHookMayTakeItselfOutWhileCalled) {
  first = SetWindowsHookExA(WH_CALLWNDPROCRET, first_hook, 0, 0);
  // Installed last, so it is called first and removes itself before it passes the message on.
  // WM_CREATE therefore never reaches first_hook, but the chain survives: the later WM_SIZE
  // reaches first_hook alone.
  leaving = SetWindowsHookExA(WH_CALLWNDPROCRET, leaving_hook, 0, 0);
  create_main_window();
  // The hook is gone, so it has no next one to pass on to.
  EXPECT_EQ(seen, (std::vector<Seen>{{3, 0, 0, 0, 0}}));
  // Cleared before the window is hidden, so the list below also shows that hiding it called no
  // hook.
  seen.clear();
  ShowWindow(main, SW_HIDE);
  PostMessageA(main, WM_SIZE, 0, 0);
  MSG m;
  display.steps.push_back([] {});
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  DispatchMessageA(&m);
  EXPECT_EQ(seen, (std::vector<Seen>{{1, main, WM_SIZE, 0, 0}}));
}

TEST_F(Observing, WindowTextsAndScrollPositionsReadAsSet) {
  create_main_window();
  // Just enough for "main" and its closing zero. With a size of 3 the text is cut to "ma", and the
  // count returned leaves out the zero.
  char text[5];
  EXPECT_EQ(GetWindowTextA(main, text, sizeof text), 4);
  EXPECT_STREQ(text, "main");
  EXPECT_EQ(GetWindowTextA(main, text, 3), 2);
  EXPECT_STREQ(text, "ma");
  // An unknown window empties the buffer, so no text of an earlier call is left in it. With a size
  // of 0 there is no room even for the zero.
  EXPECT_EQ(GetWindowTextA(999, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(GetWindowTextA(main, text, 0), 0);

  run_dialog("TESTDLG", {[this] {
               char caption[32];
               GetWindowTextA(dialog, caption, sizeof caption);
               EXPECT_STREQ(caption, "Test dialog");
               GetWindowTextA(GetDlgItem(dialog, 60), caption, sizeof caption);
               EXPECT_STREQ(caption, "Finish");
               HWND bar = GetDlgItem(dialog, 70);
               SetScrollRange(bar, SB_CTL, 0, 1000, FALSE);
               SetScrollPos(bar, SB_CTL, 375, FALSE);
               EXPECT_EQ(GetScrollPos(bar, SB_CTL), 375);
               // The position belongs to the bar as a control (SB_CTL); asking for another kind of
               // bar, or asking a button, gives 0.
               EXPECT_EQ(GetScrollPos(bar, SB_HORZ), 0);
               EXPECT_EQ(GetScrollPos(GetDlgItem(dialog, 60), SB_CTL), 0);
               input_click(60);
             }});
}

std::vector<std::string> commands;
// Every command is recorded, the refused ones too. The result 0 is what input_readings turns into
// not_a_readings_command.
int take_check(const char* command) {
  commands.push_back(command);
  return std::string(command) == "check";
}

int publishes = 0;
void publish_on_demand() {
  // Called from inside a read of the document, so what it publishes must already be in the text
  // that read returns.
  ++publishes;
  PublishReadings("view", R"({"b":2})");
}

// The parts keep the order first published; only a change takes a new stamp.
TEST(ReadingsChannel, CarriesTheLatestPartsAndHandsCommandsToTheProgram) {
  // The readings are shared by the whole process, so parts from elsewhere must go before the
  // stamps and the order are compared.
  reset_readings();
  EXPECT_EQ(readings_document(), "");
  PublishReadings("units", R"({"a":1})");
  PublishReadings("view", "null");
  // The stamp of "view", the newest. "units" came just before and has one less; the same text
  // leaves it so, and the changed text gives it stamp + 1 while it stays first in the document.
  const unsigned long stamp = readings_parts().back().stamp;
  EXPECT_EQ(readings_document(), R"({"units":{"a":1},"view":null})");
  PublishReadings("units", R"({"a":1})");
  EXPECT_EQ(readings_parts().front().stamp, stamp - 1) << "the same text is no change";
  PublishReadings("units", R"({"a":2})");
  EXPECT_EQ(readings_parts().front().stamp, stamp + 1);
  EXPECT_EQ(readings_document(), R"({"units":{"a":2},"view":null})");

  SetReadingsPublisher(publish_on_demand);
  EXPECT_EQ(readings_document(), R"({"units":{"a":2},"view":{"b":2}})");
  EXPECT_EQ(publishes, 1) << "the program publishes when the readings are read";
  // Taken out before the reset, or a later read would publish "view" again.
  SetReadingsPublisher(nullptr);
  reset_readings();

  // Without a procedure the command has no taker; with one, its answer decides. So the two errors
  // tell a program without readings from a command it does not know.
  EXPECT_EQ(input_readings("check"), InputError::no_readings);
  SetReadingsProc(take_check);
  EXPECT_EQ(input_readings("check"), InputError::none);
  EXPECT_EQ(input_readings("shout"), InputError::not_a_readings_command);
  EXPECT_EQ(commands, (std::vector<std::string>{"check", "shout"}));
  SetReadingsProc(nullptr);
  EXPECT_EQ(input_readings("check"), InputError::no_readings);
}

}  // namespace
}  // namespace platform
