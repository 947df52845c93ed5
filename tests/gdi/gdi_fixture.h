// A small client surface with a context on it on a fresh platform, for the
// drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/platform/gdi/gdi_objects.h"
#include "shell/platform/gdi/recorder.h"
#include "shell/platform/gdi/surface.h"
#include "shell/platform/winapi.h"
#include "tests/support/fresh_platform.h"

namespace gdi_test {

constexpr HWND kWindow = 7001;

class DrawingTest : public twtest::FreshPlatform {
 protected:
  explicit DrawingTest(int width = 64, int height = 48) : width_(width), height_(height) {}
  void SetUp() override {
    FreshPlatform::SetUp();
    surface = platform::create_client_surface(kWindow, width_, height_);
    dc = GetDC(kWindow);
  }
  void fill(COLORREF c) {
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x) surface->set_pixel(x, y, c);
    surface->clear_damage();
  }
  // Every pixel as "x,y" for those that differ from c, to compare sets.
  std::string pixels_not(COLORREF c) const {
    std::string out;
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x)
        if (surface->get_pixel(x, y) != c) out += std::to_string(x) + "," + std::to_string(y) + " ";
    return out;
  }

  platform::Surface* surface = nullptr;
  HDC dc = 0;

 private:
  int width_;
  int height_;
};

}  // namespace gdi_test
