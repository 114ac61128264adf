#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/headless_run.h"
#include "app/replay_viewer.h"
#include "app/run_replay.h"
#include "platform/render/window.h"
#include "platform/storage/temp_folder.h"
#include "support/window_test_events.h"

namespace velkor::testing {
namespace {

// The viewer in a real window (under Xvfb in the test script) on the robot's first
// 20 s of level 0, opened paused 10 s in. Keys, a gamepad's buttons and the mouse
// reach it as SDL events through the window's queue.
class ReplayControlsTest : public ::testing::Test {
 protected:
  ReplayControlsTest() {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir_.Path();
    options.level = 0;
    options.play = true;
    options.autopilot = AutopilotMode::Full;
    HeadlessOptions headless;
    headless.seconds = 20.0;
    headless.recordFile = dataDir_.Path() / "run.run";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHeadless(options, headless, out, err), 0) << err.str();
    replay_ = RunReplay::Windowed(ReadRunFile(headless.recordFile), VELKOR_CONTENT_DIR,
                                  platform::WindowSettings{.width = 640, .height = 360, .vsync = false});
    viewer_ = std::make_unique<ReplayViewer>(*replay_);
    viewer_->Open(10.0);
  }
  // Only the bar and HUD are drawn.
  void Frame(float seconds = 1.0f / 60.0f) {
    DrawOnlyTheInterface();
    viewer_->Frame(seconds);
  }
  // A key pressed and let go, a frame each.
  void Tap(SDL_Scancode key) {
    PushEvent(KeyEvent(SDL_KEYDOWN, key));
    Frame();
    PushEvent(KeyEvent(SDL_KEYUP, key));
    Frame();
  }
  std::int64_t steps() const { return replay_->steps(); }

  PushedEventsOnly pushedEventsOnly_;
  platform::TempFolder dataDir_;
  std::unique_ptr<RunReplay> replay_;
  std::unique_ptr<ReplayViewer> viewer_;
};

// Each control does what docs/CONTROLS.md says: one step either way, 5 s either way,
// the speed, play and pause (keys and the gamepad's South), the camera, a click on
// the timeline, quitting.
TEST_F(ReplayControlsTest, EachControlMovesTheReplayAsDocumented) {
  ASSERT_EQ(steps(), 500);
  EXPECT_FALSE(viewer_->playing());
  Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(steps(), 501);
  Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(steps(), 500);
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(steps(), 750);
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(steps(), 500);

  Tap(SDL_SCANCODE_EQUALS);
  Tap(SDL_SCANCODE_EQUALS);
  Tap(SDL_SCANCODE_EQUALS);
  EXPECT_EQ(viewer_->speed(), 4.0f);
  Tap(SDL_SCANCODE_MINUS);
  EXPECT_EQ(viewer_->speed(), 2.0f);
  Tap(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(viewer_->playing());
  const std::int64_t from = steps();
  for (int frame = 0; frame < 5; ++frame) Frame(0.1f);
  // Half a second at 2×: a second of the run.
  EXPECT_NEAR(static_cast<double>(steps() - from), 50.0, 2.0);

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* gamepad = SDL_JoystickOpen(index);
  ASSERT_NE(gamepad, nullptr);
  Frame();  // the viewer's devices open the new gamepad
  // South pauses, once its press has come through: at most a second of frames.
  SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_A, 1);
  for (int frame = 0; frame < 60 && viewer_->playing(); ++frame) Frame();
  SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_FALSE(viewer_->playing());
  SDL_JoystickClose(gamepad);
  SDL_JoystickDetachVirtual(index);

  Tap(SDL_SCANCODE_C);
  EXPECT_TRUE(viewer_->freeCamera());
  Tap(SDL_SCANCODE_C);
  EXPECT_FALSE(viewer_->freeCamera());

  // A quarter of the way along the timeline: at 640 x 360 a canvas unit is a third of
  // a pixel, the timeline runs from 32 to 608 across, 99 down.
  const platform::Vector2 quarter{32 + 576 / 4, 99};
  PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, quarter));
  PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, quarter));
  Frame();
  Frame();
  EXPECT_NEAR(static_cast<double>(steps()), replay_->run().figures.steps / 4.0, 8.0);

  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(viewer_->quit());
}

}  // namespace
}  // namespace velkor::testing
