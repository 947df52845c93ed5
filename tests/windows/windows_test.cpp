// Classes, windows, the message queue and loop, menus and message boxes.
#include <gtest/gtest.h>

#include "shell/platform/display/user_input.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/resource/resources.h"
#include "tests/windows/window_fixture.h"

namespace platform {
namespace {

using Windows = WindowTest;

constexpr const char* kMenu = R"(item "Open" 141
popup "&Help"
  item "Contents" 162
  separator
end
item "Quit" 100
)";

HWND created_during_create = 0;
LRESULT record_create(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CREATE) created_during_create = window;
  return 0;
}
LRESULT refuse_create(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_CREATE ? -1 : 0;
}

TEST_F(Windows, HandlesCountFromOneAndCreationIsSynchronous) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = record_create;
  wc.lpszClassName = "Other";
  ASSERT_NE(RegisterClassA(&wc), 0);
  EXPECT_EQ(RegisterClassA(&wc), 0) << "a class name is taken once";
  EXPECT_EQ(create_main_window(), 1);
  EXPECT_EQ(main_log.front().message, WM_CREATE);
  EXPECT_EQ(main_log.front().window, 1);
  // Class names compare without regard to case.
  EXPECT_EQ(CreateWindowExA(0, "other", "x", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 2);
  EXPECT_EQ(created_during_create, 2);
  EXPECT_EQ(main_window(), 1);
}

TEST_F(Windows, CreationFailsForUnknownClassesAndRefusedCreation) {
  EXPECT_EQ(CreateWindowExA(0, "nosuch", "x", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
  WNDCLASSA wc{};
  wc.lpfnWndProc = refuse_create;
  wc.lpszClassName = "refuse";
  RegisterClassA(&wc);
  EXPECT_EQ(CreateWindowExA(0, "refuse", "x", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(main_window(), 0);
  EXPECT_EQ(client_surface(1), nullptr);
}

TEST_F(Windows, MainWindowHasABlackSurfaceThatGoesWithIt) {
  create_main_window();
  const Surface* s = client_surface(main);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width(), 1024);
  EXPECT_EQ(s->height(), 768);
  EXPECT_EQ(s->get_pixel(0, 0), 0u);
  EXPECT_EQ(s->get_pixel(1023, 767), 0u);
  EXPECT_TRUE(DestroyWindow(main));
  EXPECT_EQ(main_log.back().message, WM_DESTROY);
  EXPECT_EQ(client_surface(main), nullptr);
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(Windows, LoopDeliversPostedMessagesThenTheQuit) {
  create_main_window();
  ShowWindow(main, SW_SHOWNORMAL);
  UpdateWindow(main);
  EXPECT_EQ(main_log.back().message, WM_PAINT);
  main_log.clear();
  PostMessageA(main, WM_COMMAND, 7, 0);
  PostQuitMessage(3);
  PostMessageA(main, WM_COMMAND, 8, 0);
  MSG m;
  std::vector<WPARAM> got;
  while (GetMessageA(&m, 0, 0, 0)) got.push_back(DispatchMessageA(&m) == 0 ? m.wParam : 0);
  EXPECT_EQ(got, (std::vector<WPARAM>{7, 8}));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_EQ(main_log.size(), 2u);
  EXPECT_EQ(display.waits, 0) << "nothing waited for while messages were queued";
}

TEST_F(Windows, EmptyQueueWaitsForTheDisplayAndEndsWhenInputEnds) {
  create_main_window();
  display.steps.push_back([&] { PostMessageA(main, WM_COMMAND, 5, 0); });
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_FALSE(input_ended);
  EXPECT_FALSE(GetMessageA(&m, 0, 0, 0));
  EXPECT_TRUE(input_ended);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 0u);
  set_display(nullptr);  // no display: no input at all
  input_ended = false;
  EXPECT_FALSE(GetMessageA(&m, 0, 0, 0));
  EXPECT_TRUE(input_ended);
}

TEST_F(Windows, TranslateTurnsCharacterKeysIntoCharMessages) {
  create_main_window();
  struct Case {
    WPARAM vk;
    WPARAM ch;  // 0: no character
  } cases[] = {{VK_RETURN, '\r'}, {VK_ESCAPE, 27}, {VK_TAB, '\t'},
               {'A', 'a'},        {'7', '7'},      {0x70, 0}};
  for (const Case& c : cases) {
    MSG key{main, WM_KEYDOWN, c.vk, 0};
    EXPECT_EQ(TranslateMessage(&key), c.ch ? TRUE : FALSE) << c.vk;
    if (c.ch) {
      MSG m;
      ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
      EXPECT_EQ(m.message, WM_CHAR);
      EXPECT_EQ(m.wParam, c.ch);
    }
  }
  MSG other{main, WM_COMMAND, 1, 0};
  EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(Windows, DefaultHandlingDestroysOnCloseAndIgnoresTheRest) {
  create_main_window();
  EXPECT_EQ(DefWindowProcA(main, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0), 0);
  EXPECT_EQ(DefWindowProcA(main, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(main_window(), main);
  // The close box of the main window: WM_CLOSE, then the default destroys it.
  EXPECT_EQ(input_close(), InputError::none);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_CLOSE);
  DispatchMessageA(&m);
  EXPECT_EQ(main_log.back().message, WM_DESTROY);
  EXPECT_EQ(main_window(), 0);
  EXPECT_EQ(input_close(), InputError::no_window);
}

TEST_F(Windows, MenusLoadByNameAndTakeOnlyTheirCommands) {
  register_resource("TESTMENU", kMenu);
  register_resource("BROKEN", "item \"x\"\n");
  EXPECT_EQ(LoadMenuA(1, "NOSUCH"), 0);
  EXPECT_EQ(LoadMenuA(1, "BROKEN"), 0);
  HMENU menu = LoadMenuA(1, "TESTMENU");
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(LoadMenuA(1, "TESTMENU"), 2);
  create_main_window();
  EXPECT_EQ(input_menu(141), InputError::not_in_menu) << "no menu attached yet";
  EXPECT_TRUE(SetMenu(main, menu));
  EXPECT_FALSE(SetMenu(main, 99));
  struct Case {
    int id;
    InputError result;
  } cases[] = {{141, InputError::none},
               {162, InputError::none},
               {100, InputError::none},
               {163, InputError::not_in_menu},
               {0, InputError::not_in_menu}};
  for (const Case& c : cases) EXPECT_EQ(input_menu(c.id), c.result) << c.id;
  MSG m;
  std::vector<WPARAM> commands;
  while (GetMessageA(&m, 0, 0, 0)) {
    EXPECT_EQ(m.message, WM_COMMAND);
    EXPECT_EQ(m.hwnd, main);
    commands.push_back(m.wParam);
  }
  EXPECT_EQ(commands, (std::vector<WPARAM>{141, 162, 100}));
}

TEST_F(Windows, MessageBoxGoesToTheDisplayOrStandardErrorBeforeAnyWindow) {
  EXPECT_EQ(MessageBoxA(0, "Text here", "Caption", MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(display.boxes.size(), 1u);
  EXPECT_EQ(display.boxes[0], std::make_pair(std::string("Caption"), std::string("Text here")));
  EXPECT_TRUE(window_state()["message_box"].is_null()) << "dismissed";
  set_display(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(0, "Error reading", "TUNWEL Error", MB_ICONERROR), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "TUNWEL Error: Error reading\n");
}

}  // namespace
}  // namespace platform
