#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/render_error.h"
#include "platform/render/window.h"

namespace velkor::testing {
namespace {

using platform::WindowPlacement;

// A real window (under Xvfb in the test script), placed as a remembered one is.
class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<platform::Window>(platform::WindowSettings{.width = 640, .height = 360, .hidden = true});
    } catch (const platform::NoDisplayError&) {
      GTEST_SKIP() << "no display";
    }
  }

  // Events until the window reports that size, for at most 5 s.
  bool SizeBecomes(int width, int height) {
    for (int tick = 0; tick < 500; ++tick) {
      window_->PollEvents();
      int w = 0;
      int h = 0;
      window_->Size(w, h);
      if (w == width && h == height) return true;
      SDL_Delay(10);
    }
    return false;
  }

  std::unique_ptr<platform::Window> window_;
};

// Placed fullscreen it covers the display at once and keeps its size outside
// fullscreen, which it takes again when fullscreen is toggled off; a display that
// does not exist is the first.
TEST_F(WindowPlacementTest, AFullscreenPlacementKeepsTheWindowedSizeForWhenItEnds) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  window_->Place({900, 600, 7, true});
  window_->Show();
  int width = 0;
  int height = 0;
  window_->Size(width, height);
  EXPECT_EQ(width, display.w);
  EXPECT_EQ(height, display.h);
  EXPECT_EQ(window_->Placement(), (WindowPlacement{900, 600, 0, true}));

  window_->ToggleFullscreen();
  EXPECT_TRUE(SizeBecomes(900, 600));
  EXPECT_EQ(window_->Placement(), (WindowPlacement{900, 600, 0, false}));

  window_->Place({1000, 700, 0, false});
  EXPECT_TRUE(SizeBecomes(1000, 700));
  window_->ToggleFullscreen();
  EXPECT_TRUE(SizeBecomes(display.w, display.h));
  EXPECT_EQ(window_->Placement(), (WindowPlacement{1000, 700, 0, true}));
}

}  // namespace
}  // namespace velkor::testing
