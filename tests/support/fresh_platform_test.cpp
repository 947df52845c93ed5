// The platform's reset leaves each of its tables as at the start of the
// process, whatever the test before left in it.
#include "tests/support/fresh_platform.h"

#include <gtest/gtest.h>

#include "shell/platform/display/display.h"
#include "shell/platform/display/window_state.h"
#include "shell/platform/display/window_system.h"
#include "shell/platform/gdi/recorder.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/resource/resources.h"
#include "shell/platform/winapi.h"

namespace twtest {
namespace {

class NoInput : public platform::Display {
 public:
  bool wait_for_input() override { return false; }
  void show_message_box(const std::string&, const std::string&) override {}
  void program_ended(int) override {}
};

constexpr HWND kSurfaceOnly = 77;

// Something in every table: a resource, a class, a window with a menu and
// a surface, a queued message, a pen, a context, a recorder, a display and
// an end-of-input action.
HWND fill_every_table(NoInput& display, platform::DrawRecorder& recorder) {
  platform::register_resource("M", "item \"A\" 1\n");
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "c";
  RegisterClassA(&wc);
  const HWND w = CreateWindowExA(0, "c", "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0,
                                 LoadMenuA(platform::program_instance(), "M"),
                                 platform::program_instance(), nullptr);
  PostMessageA(w, WM_COMMAND, 1, 0);
  platform::create_client_surface(kSurfaceOnly, 2, 2);
  CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
  GetDC(w);
  platform::attach_recorder(&recorder);
  platform::set_display(&display);
  platform::set_end_of_input_action([] {});
  return w;
}

TEST(ResetPlatform, LeavesEveryTableAsAtTheStart) {
  NoInput display;
  platform::DrawRecorder recorder;
  const HWND w = fill_every_table(display, recorder);
  ASSERT_GT(w, 0);
  ASSERT_NE(platform::client_surface(w), nullptr);
  ASSERT_GT(platform::window_state_version(), 0u);

  reset_platform();

  EXPECT_EQ(platform::window_state_version(), 0u);
  EXPECT_EQ(platform::window_state(), nlohmann::json({{"windows", nlohmann::json::array()},
                                                      {"menu", nullptr},
                                                      {"dialog", nullptr},
                                                      {"message_box", nullptr}}));
  EXPECT_EQ(platform::current_display(), nullptr);
  EXPECT_EQ(platform::find_resource("M"), nullptr);
  EXPECT_EQ(platform::client_surface(w), nullptr);
  EXPECT_EQ(platform::client_surface(kSurfaceOnly), nullptr);
  // Every counter starts again at 1, and the recorder sees no more calls.
  const std::size_t recorded = recorder.calls.size();
  EXPECT_EQ(CreatePen(PS_SOLID, 0, 0), 1);
  EXPECT_EQ(GetDC(5), 1);
  platform::register_resource("M", "item \"A\" 1\n");
  EXPECT_EQ(LoadMenuA(platform::program_instance(), "M"), 1);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "c";
  EXPECT_EQ(RegisterClassA(&wc), 1);
  EXPECT_EQ(CreateWindowExA(0, "c", "t", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, 0, 0,
                            platform::program_instance(), nullptr),
            1);
  EXPECT_EQ(recorder.calls.size(), recorded);
}

// With the queue empty, no display and the default end of input, waiting
// for a message ends the process with status 0.
TEST(ResetPlatformDeathTest, EmptiesTheQueueAndRestoresTheEndOfInput) {
  NoInput display;
  platform::DrawRecorder recorder;
  fill_every_table(display, recorder);
  reset_platform();
  EXPECT_EXIT(
      {
        MSG m;
        GetMessageA(&m, 0, 0, 0);
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace twtest
