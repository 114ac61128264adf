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

  // A replay: the game reads the recorded frames (Input::StartReplay) and the devices
  // feed live(), the viewer's own input, which its user freezes with BeginLiveFrame
  // once per frame it shows. Without a replay live() is input().
  void UseReplay(const InputRecording& recording, Input::MarkHandler onMark);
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
