#pragma once

#include <memory>

#include "platform/engine/engine_system.h"
#include "platform/input/input.h"

union SDL_Event;

namespace velkor::platform {

class InputTimeline;
class SdlInputDevices;

// Input in the frame loop: first in every frame it applies the scripted timeline
// (headless) or the emulated sensor (window), then begins the input's frame. Its
// input is Input::Current() while it lives. With a window, add the window's system
// first so the frame's events are in before the input's frame begins.
class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(InputSettings settings);
  ~InputSystem() override;

  // What the game reads.
  Input& input() { return input_; }

  // Headless: the timeline drives keys, buttons, axis and accelerometer.
  void UseTimeline(InputTimeline timeline);
  // Window: opens the SDL devices; the window forwards its events to HandleSdlEvent.
  void UseSdlDevices();
  void HandleSdlEvent(const SDL_Event& event);

  // For a replay, where the game reads recorded frames (Input::StartReplay): the
  // devices feed live() from now on, the viewer's own input with its own bindings,
  // which its user freezes with BeginLiveFrame once per frame it shows. Until then
  // live() is input().
  void DetachDevices(InputSettings liveSettings);
  Input& live() { return live_ ? *live_ : input_; }
  void BeginLiveFrame(float seconds);

  void PollInput() override;

 private:
  Input input_;
  std::unique_ptr<Input> live_;
  std::unique_ptr<InputTimeline> timeline_;
  std::unique_ptr<SdlInputDevices> devices_;
};

}  // namespace velkor::platform
