/*
 * Feeds SDL events to SdlInputDevices and checks what comes out of the Input it writes to. The
 * events are either built by hand or produced by a virtual gamepad and drained from SDL's queue.
 * Either way, BeginFrame has to follow before buttons and the axis show the change.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/sdl_input_devices.h"

namespace velkor::platform {
namespace {

InputSettings Settings(AccelerometerEmulation emulation) {
  InputSettings settings;
  settings.horizontal.positiveKeys = {Key::D};
  settings.buttons = {{"RollInput", {Key::Space}, {GamepadButton::South}}};
  settings.accelerometerEmulation = emulation;
  return settings;
}

// Scancodes name the physical key, independent of the keyboard layout.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

// Forwards every queued SDL event, as the window does each frame.
void PumpInto(SdlInputDevices& devices) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) devices.HandleEvent(event);
}

TEST(SdlInputDevices, KeysFollowScancodesAndFocusLossReleasesThem) {
  Input input(Settings(AccelerometerEmulation::Off));
  SdlInputDevices devices(input);
  devices.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  devices.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5));  // not a game key
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetKeyDown(Key::Space));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up event is sent for Space: losing the focus alone has to let go of it.
  devices.HandleEvent(focus);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(SdlInputDevices, KeyEmulatedAccelerometerTiltsWithTheAxis) {
  Input input(Settings(AccelerometerEmulation::Keys));
  SdlInputDevices devices(input);
  devices.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
  for (int frame = 0; frame < 3; ++frame) {
    devices.BeforeFrame();
    input.BeginFrame(0.1f);
  }
  // BeforeFrame takes the tilt from the axis as it stands, before BeginFrame moves it on. After
  // three frames the axis is at 3 × 0.3 = 0.9, and this extra call passes that on; without it the
  // tilt would still come from 0.6.
  devices.BeforeFrame();
  const Vector3 g = input.acceleration();
  EXPECT_NEAR(g.x, 0.9f, 1e-5f);
  // The vector keeps length 1, so a tilt of 0.9 leaves sqrt(1 - 0.81), about 0.44, for the other
  // components together.
  EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f);
}

TEST(SdlInputDevices, GamepadsPlugInAndOutAtAnyTime) {
  Input input(Settings(AccelerometerEmulation::Off));
  SdlInputDevices devices(input);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Delivers the event for the new pad, so that devices knows it before its controls move.
  PumpInto(devices);
  // The test needs a handle of its own to set the virtual pad's controls.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // 32767 is the largest axis value and arrives as 1.0.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickUpdate();
  PumpInto(devices);
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButtonDown("RollInput"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  // Delivers the removal, which clears the button and the stick although neither was released
  // first.
  PumpInto(devices);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetButton("RollInput"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace velkor::platform
