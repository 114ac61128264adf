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
#include "platform/render/camera.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_router.h"
#include "platform/ui/ui_system.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event MouseButton(Uint32 type, platform::Vector2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<int>(at.x);
  event.button.y = static_cast<int>(at.y);
  return event;
}

// The game in a real window (under Xvfb in the test script), level 0 started from its
// menu as `velkor --level 0 --play` starts it, with the ship released and then held
// where it is so that no fall ends the run. Devices reach it as SDL events, through
// the window's event queue.
class WindowControlsTest : public ::testing::Test {
 protected:
  WindowControlsTest() {
    // Other tests' windows on the same display take the focus at any moment: where no
    // window manager runs, SDL gives every window it shows the focus. SDL then drops a
    // gamepad's events unless told otherwise, and the game rightly lets go of every
    // key; the keys here are pushed into the queue, not typed, so the window's losses
    // of focus are kept from the game.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetEventFilter(KeepsFocus, nullptr);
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

  ~WindowControlsTest() override { SDL_SetEventFilter(nullptr, nullptr); }

  static int KeepsFocus(void*, SDL_Event* event) {
    return event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_FOCUS_LOST;
  }
  static ControllerRoles Roles() { return *CurrentControllerRoles(); }
  static RunState& run() { return Roles().run; }
  static ControlReader& controls() { return Roles().controls; }
  static MenuPages& menu() { return Roles().menuPages; }
  // Only the interface is drawn: the controls are under test, and a frame of the 3-D
  // scene takes most of a second on a software renderer.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      while (!platform::Camera::Enabled().items().empty()) platform::Camera::Enabled().items().front()->SetEnabled(false);
      game_->engine().Step(1.0f / 60.0f);
    }
  }
  // Frames until `done` holds, at most 600 (10 s of game time); whether it came.
  template <class Done>
  bool FramesUntil(Done done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) Frames(1);
    return done();
  }
  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  platform::Vector2 CenterOfPad(const char* button) {
    const platform::GameObject* pad = controls().mobileDpadInputUI->FindChild(button);
    const std::optional<platform::Vector2> at = pad != nullptr ? game_->ui().router().ScreenCenterOf(*pad) : std::nullopt;
    EXPECT_TRUE(at.has_value()) << button << " is not shown";
    return at.value_or(platform::Vector2(0.0f));
  }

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
      {"Right arrow", [] { Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)); },
       [] { Push(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT)); }, 0.3f},
      {"A", [] { Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A)); }, [] { Push(Key(SDL_KEYUP, SDL_SCANCODE_A)); }, -0.3f},
      {"mouse on the left arrow", [&] { Push(MouseButton(SDL_MOUSEBUTTONDOWN, left)); },
       [&] { Push(MouseButton(SDL_MOUSEBUTTONUP, left)); }, -0.3f},
      {"mouse on the right arrow", [&] { Push(MouseButton(SDL_MOUSEBUTTONDOWN, right)); },
       [&] { Push(MouseButton(SDL_MOUSEBUTTONUP, right)); }, 0.3f},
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
}  // namespace velkor
