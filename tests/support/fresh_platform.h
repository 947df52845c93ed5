// One fresh start for the whole platform, so that no test sees what another
// left: handles of windows, menus, contexts and drawing objects start again
// at 1 whatever ran before.
#pragma once

#include <gtest/gtest.h>

namespace twtest {

// Forgets the window system (windows, classes, menus, the message queue,
// running dialogs, the message box, the end-of-input action, the state
// version), the display, the registered resources, and the drawing layer
// (pens, brushes and fonts with their handle counter, device contexts,
// client surfaces, the recorder).
void reset_platform();

// A test that starts and ends with a fresh platform.
class FreshPlatform : public ::testing::Test {
 protected:
  void SetUp() override { reset_platform(); }
  void TearDown() override { reset_platform(); }
};

}  // namespace twtest
