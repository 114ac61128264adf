#pragma once

#include <memory>

union SDL_Event;

namespace velkor::platform {

class Input;

// The window's input devices through SDL: keyboard, mouse, gamepads (plugged in and
// out at any time) and the accelerometer, or its emulation on a desktop (the mouse's
// horizontal position or the "Horizontal" axis tilts a virtual device).
class SdlInputDevices {
 public:
  explicit SdlInputDevices(Input& input);
  ~SdlInputDevices();
  SdlInputDevices(const SdlInputDevices&) = delete;
  SdlInputDevices& operator=(const SdlInputDevices&) = delete;

  // The input the devices set from now on (a replay's viewer takes them over).
  void FeedInto(Input& input);
  void HandleEvent(const SDL_Event& event);
  // Before the input's frame begins: the emulated accelerometer's reading.
  void BeforeFrame();

 private:
  struct Devices;
  Input* input_;
  std::unique_ptr<Devices> devices_;
};

}  // namespace velkor::platform
