// Modal dialogs from templates: the nested loop, the controls' own behaviour,
// keys, the close box, scroll bars and the disabled owner.
#include <gtest/gtest.h>

#include <set>

#include "shell/platform/display/user_input.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/readings.h"
#include "shell/platform/resource/resources.h"
#include "tests/windows/window_fixture.h"

namespace platform {
namespace {

// No system menu (no close box) and no default push button; the focus starts
// on the check box.
constexpr const char* kPlain = R"(at 0,0
size 50x30
style popup caption
autocheckbox 6 "B" 0,12 10x10
pushbutton 5 "A" 0,0 10x10
)";

// Tests hand run_dialog a template name and a list of steps that run in turn while the dialog is
// open. A step makes input, and a later step looks at what the dialog did with it. Tests that need
// their own dialog procedure set it before the run; results that outlast the dialog are checked
// after run_dialog returns.
class Dialogs : public WindowTest {
 protected:
  // The main window is created before any dialog, so the dialog handles the tests expect start at
  // 2.
  void SetUp() override {
    WindowTest::SetUp();
    register_resource("PLAINDLG", kPlain);
    create_main_window();
  }
  // Asks the control itself, so it tells something only while the dialog is open. A push button
  // answers 0.
  bool checked(int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) != 0; }
  // Prints both errors in words. A failure is reported at this line, not at the caller's, so the
  // texts have to tell which input went wrong.
  void expect(InputError got, InputError want) {
    EXPECT_EQ(got, want) << describe(got) << " instead of " << describe(want);
  }
};

// Handles are given out in the order of creation: the dialog is 2 and its twelve controls are 3 to
// 14. The static text takes 3, so 11 gets 4, and 60, the last in the template, gets 14. Inserting
// a control into TESTDLG shifts these numbers and the indexes into "controls" used further down.
TEST_F(Dialogs, HandlesFollowTheMainWindowInTemplateOrder) {
  run_dialog("TESTDLG", {[&] {
               EXPECT_EQ(dialog, 2);
               EXPECT_EQ(active_dialog(), 2);
               EXPECT_EQ(GetDlgItem(dialog, 11), 4) << "after the static text";
               EXPECT_EQ(GetDlgItem(dialog, 60), 14);
               EXPECT_EQ(GetDlgItem(dialog, 99), 0);
               EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 70), GWL_ID), 70);
               // A dialog is no control of another window, so its id reads 0.
               EXPECT_EQ(GetWindowLongA(dialog, GWL_ID), 0);
             }});
  EXPECT_EQ(active_dialog(), 0);
}

// The readings tell the views apart by this name, not by their captions.
TEST_F(Dialogs, KnowTheTemplateTheyWereBuiltFrom) {
  // Keeps the handle for the question after the run, when the name must be gone together with the
  // window.
  HWND shown = 0;
  run_dialog("PLAINDLG", {[&] {
               shown = dialog;
               EXPECT_STREQ(GetDialogTemplateName(dialog), "PLAINDLG");
               EXPECT_STREQ(GetDialogTemplateName(GetDlgItem(dialog, 5)), "") << "a control";
               EXPECT_STREQ(GetDialogTemplateName(main_window()), "");
             }});
  EXPECT_STREQ(GetDialogTemplateName(shown), "") << "once it has gone";
}

// Destroys the first text and button 11, which holds the focus. The dialog must drop both from its
// list, leaving 10 of 12 controls, and must have no focus rather than one on a window that is
// gone.
TEST_F(Dialogs, ControlDestroyedByTheProgramLeavesTheDialog) {
  run_dialog("TESTDLG", {[&] {
                           EXPECT_TRUE(DestroyWindow(GetDlgItem(dialog, -1)));
                           EXPECT_TRUE(DestroyWindow(GetDlgItem(dialog, 11)));
                           EXPECT_EQ(GetDlgItem(dialog, 11), 0);
                           EXPECT_EQ(window_state()["dialog"]["controls"].size(), 10u);
                           EXPECT_EQ(window_state()["dialog"]["focus"], nullptr);
                           // The range begins at the destroyed id; the call has to get along
                           // without it.
                           CheckRadioButton(dialog, 11, 22, 12);
                           // With no focus to start from, Tab goes to the first control that takes
                           // it. That is 12 now, as the next step sees.
                           input_key(Key::tab);
                           EXPECT_EQ(input_click(11), InputError::no_such_control);
                         },
                         [&] {
                           EXPECT_EQ(window_state()["dialog"]["focus"], 12)
                               << "the first to take it";
                           EXPECT_EQ(input_click(21), InputError::none);
                         },
                         [&] { EXPECT_EQ(window_state()["dialog"]["focus"], 21); }});
}

// The 42 given to EndDialog comes back as the result of the run. The rest covers what fails:
// ending a dialog that has gone gives FALSE, and a template that is missing or cannot be read
// gives -1.
TEST_F(Dialogs, ResultOfEndDialogIsReturnedAndTheDialogGoes) {
  procedure = [](HWND d, UINT message, WPARAM wparam, LPARAM) -> INT_PTR {
    if (message != WM_COMMAND || LOWORD(wparam) != 50) return FALSE;
    EndDialog(d, 42);
    return TRUE;
  };
  EXPECT_EQ(run_dialog("TESTDLG", {[&] { expect(input_click(50), InputError::none); }}), 42);
  // WM_DESTROY is the last message that the procedure gets.
  EXPECT_EQ(dialog_log.back().message, WM_DESTROY);
  EXPECT_EQ(GetDlgItem(dialog, 11), 0) << "the controls went with the dialog";
  EXPECT_FALSE(EndDialog(dialog, 1));
  EXPECT_EQ(DialogBoxParamA(1, "NOSUCH", main, nullptr, 0), -1);
  // This template has a caption and nothing else, no position, size or controls. It is found but
  // cannot be built, and the message on stderr must name it.
  register_resource("BROKEN", "caption \"x\"\n");
  // The capture has to start before the call that writes the message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(DialogBoxParamA(1, "BROKEN", main, nullptr, 0), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("dialog BROKEN: "), std::string::npos);
}

// The parameter 77 arrives as lparam of WM_INITDIALOG and goes straight back through EndDialog.
// The dialog has to notice that it ended before it waits for input, since there are no steps to
// feed it.
TEST_F(Dialogs, InitDialogGetsTheParameterAndMayEndAtOnce) {
  procedure = [](HWND d, UINT message, WPARAM, LPARAM lparam) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(d, lparam);
    return TRUE;
  };
  EXPECT_EQ(run_dialog("TESTDLG", {}, 77), 77);
  EXPECT_EQ(display.waits, 0) << "no input waited for";
}

// Each click's command arrives after the control changed its own state.
TEST_F(Dialogs, AutomaticRadioButtonsClearTheirGroupAndCheckBoxesToggle) {
  std::vector<std::pair<int, bool>> seen;  // id, checked when the command came
  procedure = [&](HWND d, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
    if (message != WM_COMMAND) return FALSE;
    EXPECT_EQ(HIWORD(wparam), BN_CLICKED);
    // The command carries the id in the low word of wparam and the control's handle in lparam.
    EXPECT_EQ(lparam, GetDlgItem(d, LOWORD(wparam)));
    // Reads the check while the command is being handled, which shows whether the control changed
    // before it told the procedure.
    seen.emplace_back(LOWORD(wparam), checked(LOWORD(wparam)));
    return TRUE;
  };
  std::vector<std::function<void()>> steps;
  // Clicking 12 clears 11 but leaves 21, which is in another group. The two clicks on 30 set and
  // clear it. The id is captured by value because the steps run after this loop has ended.
  for (int id : {11, 21, 12, 30, 30, 50})
    steps.push_back([this, id] { expect(input_click(id), InputError::none); });
  // A step of its own, so that the last click has been handled before the checks are read.
  steps.push_back([&] {
    struct {
      int id;
      bool checked;
    } after[] = {{11, false}, {12, true}, {21, true}, {22, false}, {30, false}, {50, false}};
    for (const auto& a : after) EXPECT_EQ(checked(a.id), a.checked) << a.id;
  });
  run_dialog("TESTDLG", steps);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{
                      {11, true}, {21, true}, {12, true}, {30, true}, {30, false}, {50, false}}));
}

// CheckRadioButton goes by the id range it is given, not by the groups of the template. With 11 to
// 22 it may check 21; with 11 to 12 it checks 12 and leaves 21 as it was.
TEST_F(Dialogs, ProgramSetsChecksAcrossIdRanges) {
  run_dialog("TESTDLG", {[&] {
               CheckRadioButton(dialog, 11, 22, 21);
               EXPECT_TRUE(checked(21));
               CheckRadioButton(dialog, 11, 12, 12);
               EXPECT_TRUE(checked(12));
               EXPECT_TRUE(checked(21)) << "outside the range";
               CheckDlgButton(dialog, 30, BST_CHECKED);
               EXPECT_TRUE(checked(30));
               CheckDlgButton(dialog, 12, BST_UNCHECKED);
               EXPECT_FALSE(checked(12));
               CheckDlgButton(dialog, 50, BST_CHECKED);
               EXPECT_FALSE(checked(50)) << "a push button holds no check";
               EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
               EXPECT_TRUE(SetDlgItemTextA(dialog, 40, " 3.20000"));
               // The controls are listed in template order, and index 7 is the text with id 40.
               EXPECT_EQ(window_state()["dialog"]["controls"][7]["text"], " 3.20000");
             }});
}

struct KeyCase {
  const char* name;
  const char* dialog;
  // Gives back what the last key or the close box returned; keys before it only move the focus.
  std::function<InputError()> input;
  InputError accepted;
  INT_PTR result;  // the command that ended the dialog; 0 when none came
};

// The procedure ends the dialog with the id of the first command it gets.
TEST_F(Dialogs, EnterEscapeAndTheCloseBox) {
  const KeyCase cases[] = {
      {"enter presses the default button", "TESTDLG", [] { return input_key(Key::enter); },
       InputError::none, 60},
      {"enter without one sends OK", "PLAINDLG", [] { return input_key(Key::enter); },
       InputError::none, IDOK},
      {"enter presses the focused push button", "PLAINDLG",
       [] {
         // Moves the focus from check box 6 to push button 5. Without this, Enter would send IDOK,
         // as in the case before.
         input_key(Key::tab);
         return input_key(Key::enter);
       },
       InputError::none, 5},
      {"a focused push button is the default while it has the focus", "TESTDLG",
       [] {
         // The focus goes back from 11 to 60 and then to 50, so Enter must press 50 although the
         // template's default is 60.
         input_key(Key::backtab);
         input_key(Key::backtab);
         return input_key(Key::enter);
       },
       InputError::none, 50},
      {"escape sends cancel", "TESTDLG", [] { return input_key(Key::escape); }, InputError::none,
       IDCANCEL},
      {"escape without a system menu", "PLAINDLG", [] { return input_key(Key::escape); },
       InputError::none, IDCANCEL},
      {"the close box sends cancel", "TESTDLG", [] { return input_close(); }, InputError::none,
       IDCANCEL},
      {"no system menu, no close box", "PLAINDLG", [] { return input_close(); },
       InputError::no_close_box, 0},
  };
  procedure = [](HWND d, UINT message, WPARAM wparam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND) EndDialog(d, LOWORD(wparam));
    return message == WM_COMMAND;
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    dialog_log.clear();
    // Each case opens a new dialog, so the focus starts at the template's first place again. The
    // refused close box brings no command, hence its result 0.
    EXPECT_EQ(run_dialog(c.dialog, {[&] { expect(c.input(), c.accepted); }}), c.result);
  }
}

// The first run leaves WM_CLOSE alone, so a cancel command follows and ends the dialog with
// IDCANCEL. In the second run the procedure takes WM_CLOSE and ends with 9 itself.
TEST_F(Dialogs, CloseBoxComesAsCloseThenCancelUnlessTheProcedureTakesIt) {
  bool take_close = false;
  procedure = [&](HWND d, UINT message, WPARAM wparam, LPARAM) -> INT_PTR {
    if (message == WM_CLOSE && take_close) {
      EndDialog(d, 9);
      return TRUE;
    }
    if (message == WM_COMMAND) EndDialog(d, LOWORD(wparam));
    return FALSE;
  };
  EXPECT_EQ(run_dialog("TESTDLG", {[] { input_close(); }}), IDCANCEL);
  // The procedure holds this flag by reference, so the change counts for the next run without
  // setting the procedure again.
  take_close = true;
  EXPECT_EQ(run_dialog("TESTDLG", {[] { input_close(); }}), 9);
}

// The stops follow the template: bar 70 comes before 50, while text 40 and the disabled 55 are
// passed over. There are eight stops, and the ninth entry shows the wrap to 11.
TEST_F(Dialogs, TabMovesTheFocusOverControlsThatTakeIt) {
  std::vector<int> focus;
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < 9; ++i)
    steps.push_back([&] {
      // Noted before the key, so the first entry is the focus that the dialog opened with.
      focus.push_back(window_state()["dialog"]["focus"]);
      input_key(Key::tab);
    });
  run_dialog("TESTDLG", steps);
  EXPECT_EQ(focus, (std::vector<int>{11, 12, 21, 22, 30, 70, 50, 60, 11}));
}

// Both the bar and the button must take the focus from input alone, without Tab. Each focus is
// noted in the step after the input that moved it.
TEST_F(Dialogs, PressingAButtonOrABarGivesItTheFocus) {
  std::vector<int> focus;
  auto note = [&] { focus.push_back(window_state()["dialog"]["focus"]); };
  run_dialog("TESTDLG", {[&] { input_scroll(70, SB_LINERIGHT, 0); },
                         [&] {
                           note();
                           input_click(12);
                         },
                         [&] { note(); }});
  EXPECT_EQ(focus, (std::vector<int>{70, 12}));
}

// From the first control the focus wraps to the last, 60, and then goes back through 50 to 70,
// again without stopping at the disabled 55.
TEST_F(Dialogs, ShiftTabMovesTheFocusBackAndWraps) {
  std::vector<int> focus;
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < 4; ++i)
    steps.push_back([&] {
      focus.push_back(window_state()["dialog"]["focus"]);
      input_key(Key::backtab);
    });
  run_dialog("TESTDLG", steps);
  EXPECT_EQ(focus, (std::vector<int>{11, 60, 50, 70}));
}

struct ArrowCase {
  int tabs;  // from the first control: 11, 12, 21, 22, 30, 70, 50, 60
  Key key;
  int focus;  // after the arrow
  // The ids of the commands that the arrow alone caused, in order.
  std::vector<int> commands;
  std::vector<int> checked;  // of 11, 12, 21, 22, 30
};

// The groups of TESTDLG: the text, 11 and 12 before the first flag; the box
// "More", 21 and 22; 30 to 60, with the disabled 55 and the bar 70.
TEST_F(Dialogs, ArrowsMoveWithinTheGroupAndCheckAutomaticRadioButtons) {
  // Right from 11 gives 12, and so does left, since the group of two wraps. In the last group 60
  // wraps to 30 and 30 back to 60, and no check box is toggled on the way. A focused bar keeps the
  // arrow for itself: left on 70 leaves the focus there and sends no command.
  const ArrowCase cases[] = {
      {0, Key::right, 12, {12}, {12}}, {1, Key::down, 11, {11}, {11}},
      {0, Key::left, 12, {12}, {12}},  {0, Key::up, 12, {12}, {12}},
      {2, Key::right, 22, {22}, {22}}, {3, Key::up, 21, {21}, {21}},
      {4, Key::right, 70, {}, {}},     {5, Key::left, 70, {}, {}},
      {6, Key::right, 60, {}, {}},     {7, Key::right, 30, {}, {}},
      {4, Key::left, 60, {}, {}},
  };
  // Only cancel ends the dialog, because the arrows themselves send commands that must not end it
  // before the last step.
  procedure = [](HWND d, UINT message, WPARAM wparam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) EndDialog(d, 0);
    return FALSE;
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tabs << " tabs, key " << c.key.virtual_key);
    std::vector<int> commands;
    std::vector<int> checks;
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < c.tabs; ++i) steps.push_back([] { input_key(Key::tab); });
    steps.push_back([&] {
      // Drops what opening the dialog and the tabs have logged, so that only messages from the
      // arrow are counted.
      dialog_log.clear();
      EXPECT_EQ(input_key(c.key), InputError::none);
    });
    steps.push_back([&] {
      EXPECT_EQ(window_state()["dialog"]["focus"], c.focus);
      // Taken before the Escape below, which adds a cancel command of its own. The checks are read
      // here too, as the controls go with the dialog.
      commands = dialog_commands();
      for (int id : {11, 12, 21, 22, 30})
        if (checked(id)) checks.push_back(id);
      input_key(Key::escape);
    });
    run_dialog("TESTDLG", steps);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(checks, c.checked);
  }
}

struct ScrollCase {
  int code;
  int pos;
  InputError accepted;
  WPARAM wparam;  // as the procedure gets it
};

// Input on a bar only notifies the procedure; the bar stays at 32 until the program calls
// SetScrollPos. The code travels in the low word of wparam and the position in the high word: code
// 4 at 1000 arrives as 4 + 1000 * 65536 = 65536004.
TEST_F(Dialogs, ScrollNotificationsCarryCodeAndPositionAndTheBarMovesOnlyWhenSet) {
  const ScrollCase cases[] = {
      {SB_LINELEFT, 0, InputError::none, MAKEWPARAM(0, 0)},
      {SB_LINERIGHT, 0, InputError::none, MAKEWPARAM(1, 0)},
      {SB_PAGELEFT, 0, InputError::none, MAKEWPARAM(2, 0)},
      {SB_PAGERIGHT, 0, InputError::none, MAKEWPARAM(3, 0)},
      {SB_THUMBPOSITION, 1000, InputError::none, MAKEWPARAM(4, 1000)},
      {SB_THUMBTRACK, 0, InputError::none, MAKEWPARAM(5, 0)},
      {SB_LEFT, 0, InputError::none, MAKEWPARAM(6, 0)},
      {SB_RIGHT, 0, InputError::none, MAKEWPARAM(7, 0)},
      {SB_ENDSCROLL, 0, InputError::none, MAKEWPARAM(8, 0)},
      {9, 0, InputError::bad_scroll_code, 0},
      {-1, 0, InputError::bad_scroll_code, 0},
      {SB_THUMBTRACK, 1001, InputError::position_out_of_range, 0},
      {SB_THUMBPOSITION, -1, InputError::position_out_of_range, 0},
  };
  std::vector<Received> got;
  HWND bar = 0;
  procedure = [&](HWND d, UINT message, WPARAM wparam, LPARAM lparam) -> INT_PTR {
    // The range has to be in place before the first step. It makes 1000 the last position accepted
    // and 1001 the first refused.
    if (message == WM_INITDIALOG) {
      SetScrollRange(GetDlgItem(d, 70), SB_CTL, 0, 1000, FALSE);
      // No case asks for 32, so a bar that followed the input would be noticed.
      SetScrollPos(GetDlgItem(d, 70), SB_CTL, 32, FALSE);
    }
    if (message == WM_HSCROLL) got.push_back({d, message, wparam, lparam});
    return TRUE;
  };
  std::vector<std::function<void()>> steps;
  // The steps may hold c by reference, since it refers to an element of cases, which outlives the
  // run.
  for (const ScrollCase& c : cases)
    steps.push_back([&] {
      expect(input_scroll(70, c.code, c.pos), c.accepted);
      EXPECT_EQ(window_state()["dialog"]["controls"][8]["pos"], 32) << "not moved by input";
    });
  steps.push_back([&] {
    // Kept for the comparison with lparam after the dialog has gone.
    bar = GetDlgItem(dialog, 70);
    // SetScrollPos returns the position before the call: 32, then 500. The 2000 asked for next is
    // cut to the end of the range, 1000.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 32);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 2000, TRUE), 500);
    EXPECT_EQ(window_state()["dialog"]["controls"][8]["pos"], 1000) << "held within the range";
    // A range whose minimum is above its maximum is refused and changes nothing.
    EXPECT_FALSE(SetScrollRange(bar, SB_CTL, 5, 4, FALSE));
    // Narrowing the range pulls the position along, from 1000 to 100.
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 100, FALSE));
    EXPECT_EQ(window_state()["dialog"]["controls"][8]["pos"], 100);
    EXPECT_EQ(SetScrollPos(GetDlgItem(dialog, 50), SB_CTL, 1, TRUE), 0) << "not a bar";
  });
  run_dialog("TESTDLG", steps);
  std::vector<WPARAM> expected;
  // Refused input must not reach the procedure, so only the nine accepted cases are expected, in
  // their order.
  for (const ScrollCase& c : cases)
    if (c.accepted == InputError::none) expected.push_back(c.wparam);
  // The loop indexes both lists, so it may run only when they are equally long.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].wparam, expected[i]) << i;
    EXPECT_EQ(got[i].lparam, bar);
  }
}

// The disabled owner refuses what a user does, the menu and the close box, but not what the
// program posts. The same menu item is accepted again once the dialog has ended.
TEST_F(Dialogs, OwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  register_resource("TESTMENU", "item \"Open\" 141\n");
  SetMenu(main, LoadMenuA(1, "TESTMENU"));
  run_dialog("TESTDLG", {[&] {
                           EXPECT_EQ(window_state()["windows"][0]["enabled"], false);
                           expect(input_menu(141), InputError::window_disabled);
                           expect(input_close(main), InputError::window_disabled);
                           // What the program posts to its owner is still delivered.
                           PostMessageA(main, WM_COMMAND, 5, 0);
                         },
                         [&] {
                           // The dialog's own loop has passed the posted message on to the owner
                           // by the next step.
                           EXPECT_EQ(main_log.back().message, WM_COMMAND);
                           EXPECT_EQ(main_log.back().wparam, 5u);
                         }});
  EXPECT_EQ(window_state()["windows"][0]["enabled"], true);
  expect(input_menu(141), InputError::none);
}

// The dialog's loop takes the quit message and ends with 0, but must leave the quit for the loop
// outside. GetMessageA then returns 0 for it and still carries the exit code 5.
TEST_F(Dialogs, QuitWhileTheDialogRunsEndsItAndReachesTheOuterLoop) {
  EXPECT_EQ(run_dialog("TESTDLG", {[] { PostQuitMessage(5); }}), 0);
  EXPECT_FALSE(input_ended);
  MSG m;
  EXPECT_FALSE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 5u);
}

// Refused input changes nothing and posts nothing.
TEST_F(Dialogs, RefusedInputChangesNothing) {
  // TESTDLG has both of these ids, but without an open dialog there is no window to look in.
  expect(input_click(11), InputError::no_window);
  expect(input_scroll(70, SB_LINELEFT, 0), InputError::no_window);
  struct {
    const char* name;
    std::function<InputError()> input;
    InputError error;
  } cases[] = {
      {"unknown control", [] { return input_click(99); }, InputError::no_such_control},
      {"static text", [] { return input_click(40); }, InputError::not_a_button},
      {"the first of the id -1 texts", [] { return input_click(-1); }, InputError::not_a_button},
      {"disabled button", [] { return input_click(55); }, InputError::control_disabled},
      {"button as bar", [] { return input_scroll(50, SB_LINELEFT, 0); },
       InputError::not_a_scroll_bar},
      {"unknown bar", [] { return input_scroll(71, SB_LINELEFT, 0); }, InputError::no_such_control},
      {"menu of the disabled owner", [] { return input_menu(1); }, InputError::window_disabled},
  };
  run_dialog("TESTDLG", {[&] {
                           // Both are taken inside the step, just before the refused input, so
                           // that opening the dialog does not count as a change.
                           const auto version = window_state_version();
                           const auto messages = dialog_log.size();
                           for (const auto& c : cases) expect(c.input(), c.error);
                           EXPECT_EQ(window_state_version(), version);
                           EXPECT_EQ(dialog_log.size(), messages);
                         },
                         [&] {}});
  // The empty second step gives the dialog another turn, in which a command posted by mistake
  // would have been logged.
  EXPECT_EQ(dialog_commands(), std::vector<int>{});
}

// A set keeps equal texts once, so its size matches the number of errors only if each has a text
// of its own. The loop relies on not_a_readings_command being the last value; an error added after
// it is not covered until the bound is moved.
TEST_F(Dialogs, EveryInputErrorIsDescribed) {
  std::set<std::string> texts;
  for (int e = 0; e <= static_cast<int>(InputError::not_a_readings_command); ++e)
    texts.insert(describe(static_cast<InputError>(e)));
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(InputError::not_a_readings_command) + 1);
}

}  // namespace
}  // namespace platform
