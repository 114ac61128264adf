/*
 * Owns the game's input and routes the scripted timeline or the SDL devices into it each frame.
 * Once DetachDevices has run, the devices feed a second input instead. BeginLiveFrame advances
 * that one, separately from PollInput.
 */
#include "platform/input/input_system.h"

#include "platform/core/time.h"
#include "platform/input/input_timeline.h"
#include "platform/input/sdl_input_devices.h"

namespace velkor::platform {

InputSystem::InputSystem(InputSettings settings) : input_(std::move(settings)) {
  Input::SetCurrent(&input_);
}

InputSystem::~InputSystem() {
  if (timeline_) input_.RemoveButtonFeed(*timeline_);
  Input::SetCurrent(nullptr);
}

void InputSystem::UseTimeline(InputTimeline timeline) {
  // The old feed is unregistered while it still exists; the assignment below destroys it.
  if (timeline_) input_.RemoveButtonFeed(*timeline_);
  timeline_ = std::make_unique<InputTimeline>(std::move(timeline));
  input_.AddButtonFeed(*timeline_);
}

void InputSystem::UseSdlDevices() {
  if (!devices_) devices_ = std::make_unique<SdlInputDevices>(live());
}

void InputSystem::DetachDevices(InputSettings liveSettings) {
  // A second call keeps the first live input, which the devices may already point to.
  if (live_) return;
  live_ = std::make_unique<Input>(std::move(liveSettings));
  if (devices_) devices_->FeedInto(*live_);
  // What the devices held stays theirs: the game's input is left holding nothing.
  for (int key = 0; key < kKeyCount; ++key) input_.SetKey(static_cast<Key>(key), false);
  input_.SetGamepadButtons({});
  input_.SetStickX(0.0f);
}

void InputSystem::BeginLiveFrame(float seconds) {
  if (!live_) return;
  if (devices_) devices_->BeforeFrame();
  live_->BeginFrame(seconds);
}

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
  if (devices_) devices_->HandleEvent(event);
}

void InputSystem::PollInput() {
  if (timeline_) timeline_->Apply(Time::RealTime(), input_);
  // Detached devices get their BeforeFrame from BeginLiveFrame instead.
  if (devices_ && !live_) devices_->BeforeFrame();
  input_.BeginFrame(Time::UnscaledDeltaTime());
}

}  // namespace velkor::platform
