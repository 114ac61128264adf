#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/game_engine.h"
#include "app/level_start.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "input/control_reader.h"
#include "ui/menu_pages.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_system.h"
#include "ship/vehicle.h"
#include "support/window_test_events.h"

namespace velkor::testing {
namespace {

// The game in a real window (under Xvfb in the test script), level 0 started from its
// menu as `velkor --level 0 --play` starts it, with the ship released and then held
// where it is so that no fall ends the run. Devices reach it as SDL events, through
// the window's event queue.
class WindowControlsTest : public ::testing::Test {
 protected:
  WindowControlsTest() {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir_.Path();
    game_ = GameEngine::Windowed(options, platform::WindowSettings{.width = 640, .height = 360, .vsync = false});
    game_->LoadScene({});
    LevelStart start(0, true);
    for (int frame = 0; frame < 600 && run().state != State::InGame; ++frame) {
      Frames(1);
      if (start.AfterFrame() == LevelStart::Status::Failed) break;
    }
  }

  static ControllerRoles Roles() { return *CurrentControllerRoles(); }
  static RunState& run() { return Roles().run; }
  static ControlReader& controls() { return Roles().controls; }
  static MenuPages& menu() { return Roles().menuPages; }
  // Only the interface is drawn: the controls are under test.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      DrawOnlyTheInterface();
      game_->engine().Step(1.0f / 60.0f);
    }
  }
  // Frames until `done` holds, at most 600 (10 s of game time); whether it came.
  template <class Done>
  bool FramesUntil(Done done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) Frames(1);
    return done();
  }
  platform::Vector2 CenterOfPad(const char* button) {
    const platform::GameObject* pad = controls().mobileDpadInputUI->FindChild(button);
    const std::optional<platform::Vector2> at = pad != nullptr ? game_->ui().router().ScreenCenterOf(*pad) : std::nullopt;
    EXPECT_TRUE(at.has_value()) << button << " is not shown";
    return at.value_or(platform::Vector2(0.0f));
  }

  PushedEventsOnly pushedEventsOnly_;
  platform::TempFolder dataDir_;
  std::unique_ptr<GameEngine> game_;
};

// The arrow keys, the mouse on the on-screen pad and a gamepad's D-pad each steer the
// pad scheme to ±0.3 and let go of it; rolling on the gamepad after the D-pad has
// selected the pause button does not pause.
TEST_F(WindowControlsTest, KeysTheOnScreenPadAndAGamepadSteer) {
  ASSERT_EQ(run().state, State::InGame);
  run().playerControl->movementDisabled = true;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* gamepad = SDL_JoystickOpen(index);
  ASSERT_NE(gamepad, nullptr);
  Frames(1);  // the game opens the new gamepad

  const platform::Vector2 left = CenterOfPad("Left");
  const platform::Vector2 right = CenterOfPad("Right");
  const struct {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
    float steering;
  } cases[] = {
      {"Right arrow", [] { PushEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)); },
       [] { PushEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT)); }, 0.3f},
      {"A", [] { PushEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)); }, [] { PushEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A)); }, -0.3f},
      {"mouse on the left arrow", [&] { PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, left)); },
       [&] { PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, left)); }, -0.3f},
      {"mouse on the right arrow", [&] { PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, right)); },
       [&] { PushEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, right)); }, 0.3f},
      {"D-pad right", [&] { SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1); },
       [&] { SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0); }, 0.3f},
      {"D-pad left", [&] { SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1); },
       [&] { SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0); }, -0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold();
    FramesUntil([&] { return controls().horizontalInput == c.steering; });
    EXPECT_NEAR(controls().horizontalInput, c.steering, 1e-6f);
    c.release();
    FramesUntil([&] { return controls().horizontalInput == 0.0f; });
    EXPECT_EQ(controls().horizontalInput, 0.0f);
  }

  const platform::Selectable* selected = game_->ui().router().selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->gameObject().name(), "Pause");
  SDL_JoystickSetVirtualButton(gamepad, SDL_CONTROLLER_BUTTON_X, 1);  // West
  EXPECT_TRUE(FramesUntil([] { return platform::Input::Current().GetButton("RollInput"); }));
  Frames(5);
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(menu().pausedUI->activeSelf());

  SDL_JoystickClose(gamepad);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace velkor::testing
