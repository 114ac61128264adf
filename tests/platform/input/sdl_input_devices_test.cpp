/*
 * Feeds SDL events to SdlInputDevices and checks what the Input behind it reports. The key tests
 * build their events by hand, while the gamepad test attaches a virtual pad and takes its events
 * from SDL's queue. Events go through HandleEvent into the Input, and BeginFrame must follow
 * before a key, button or axis change is read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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

// Sets the scancode and leaves the key symbol zero, so the tests pass only if keys are matched by
// position.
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
  // No key-up for Space is sent, so the focus event alone has to release it.
  devices.HandleEvent(focus);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetKey(Key::Space));
}

// A binding may take any key the game names, so every one comes from exactly one
// scancode, each by its position on a US keyboard.
TEST(SdlInputDevices, EveryKeyComesFromOneScancode) {
  Input input(Settings(AccelerometerEmulation::Off));
  SdlInputDevices devices(input);
  std::vector<int> scancodesOf(kKeyCount, 0);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    devices.HandleEvent(KeyEvent(SDL_KEYDOWN, static_cast<SDL_Scancode>(scancode)));
    input.BeginFrame(0.1f);
    for (int key = 0; key < kKeyCount; ++key) {
      if (input.GetKeyDown(static_cast<Key>(key))) ++scancodesOf[static_cast<std::size_t>(key)];
    }
    // Without this release, a second scancode for the same key would look like one long hold and
    // go uncounted.
    devices.HandleEvent(KeyEvent(SDL_KEYUP, static_cast<SDL_Scancode>(scancode)));
  }
  for (int key = 0; key < kKeyCount; ++key) {
    EXPECT_EQ(scancodesOf[static_cast<std::size_t>(key)], 1) << EnumName(static_cast<Key>(key));
  }
  // The counts above would not notice two keys swapped, so a few pairs are checked by name.
  const std::pair<SDL_Scancode, Key> positions[] = {
      {SDL_SCANCODE_P, Key::P}, {SDL_SCANCODE_1, Key::Digit1}, {SDL_SCANCODE_SLASH, Key::Slash},
      {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter}, {SDL_SCANCODE_KP_0, Key::Keypad0},
  };
  for (const auto& [scancode, key] : positions) {
    devices.HandleEvent(KeyEvent(SDL_KEYDOWN, scancode));
    input.BeginFrame(0.1f);
    EXPECT_TRUE(input.GetKeyDown(key)) << EnumName(key);
    devices.HandleEvent(KeyEvent(SDL_KEYUP, scancode));
  }
}

TEST(SdlInputDevices, KeyEmulatedAccelerometerTiltsWithTheAxis) {
  Input input(Settings(AccelerometerEmulation::Keys));
  SdlInputDevices devices(input);
  devices.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
  for (int frame = 0; frame < 3; ++frame) {
    devices.BeforeFrame();
    input.BeginFrame(0.1f);
  }
  // BeforeFrame takes the axis as the last frame left it, so one more call is needed: three frames
  // of 0.3 give 0.9, but the last call in the loop saw only 0.6. The length stays 1, which leaves
  // √(1 − 0.81) ≈ 0.44 for the other two components together.
  devices.BeforeFrame();
  const Vector3 g = input.acceleration();
  EXPECT_NEAR(g.x, 0.9f, 1e-5f);
  EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f);
}

TEST(SdlInputDevices, GamepadsPlugInAndOutAtAnyTime) {
  Input input(Settings(AccelerometerEmulation::Off));
  SdlInputDevices devices(input);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Lets the devices learn of the new pad before it sends any input.
  PumpInto(devices);
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // 32767 is the top of SDL's signed 16-bit axis range and has to read as a full 1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickUpdate();
  PumpInto(devices);
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButtonDown("RollInput"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  // The test never lets go of the button or centres the stick, so unplugging has to clear both.
  PumpInto(devices);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetButton("RollInput"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace velkor::platform
