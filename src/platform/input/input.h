#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/device_codes.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_settings.h"

namespace velkor::platform {

class VirtualButtonFeed;

using GamepadButtons = std::bitset<kGamepadButtonCount>;
// A key or a gamepad button, as a player presses one to bind it.
using DeviceButton = std::variant<Key, GamepadButton>;

// The input state the game reads during a frame: keys, the axis "Horizontal",
// virtual buttons by name and the accelerometer. Devices (the window's events, the
// scripted timeline) set what is down between frames; BeginFrame turns that into the
// frame's view, so every query answers the same all frame long.
class Input {
 public:
  static constexpr std::string_view kHorizontal = "Horizontal";

  explicit Input(InputSettings settings = {});
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input of the engine's input system; an idle one (nothing held) when there is
  // none.
  static Input& Current();

  // Queries of the frame.
  bool GetKey(Key key) const;
  // The key went down since the previous frame.
  bool GetKeyDown(Key key) const;
  // "Horizontal" in −1 … 1; 0 for any other name.
  float GetAxis(std::string_view axisName) const;
  // Virtual buttons are the names bound in the settings (a binding may list no key
  // at all, for a button only a feed holds). A name without binding reads the feeds
  // as held and is never pressed.
  bool GetButton(std::string_view buttonName) const;
  bool GetButtonDown(std::string_view buttonName) const;
  // Lying face up at rest: 1 g straight down, out of the back of the device.
  static Vector3 RestAcceleration() { return {0.0f, 0.0f, -1.0f}; }
  // The device's acceleration in g.
  Vector3 acceleration() const { return acceleration_; }
  const InputSettings& settings() const { return settings_; }

  // The bindings of `settings` (the axis's keys, each virtual button's keys and pad
  // buttons) in place of the current ones, from this frame on: a button reads as held
  // when its new bindings hold it, and as pressed only once one goes down, so a key
  // already held under its new binding presses nothing.
  void Rebind(const InputSettings& settings);

  // Choosing a binding: from BeginCapture on, the first key or gamepad button to go
  // down is kept as captured() (in the frame it goes down), and until EndCapture no
  // virtual button reads as held or pressed, so the press being bound does nothing
  // else.
  void BeginCapture();
  void EndCapture();
  bool capturing() const { return capturing_; }
  const std::optional<DeviceButton>& captured() const { return captured_; }

  // On-screen pads and other feeds; a feed must be removed before it is destroyed.
  void AddButtonFeed(const VirtualButtonFeed& feed);
  void RemoveButtonFeed(const VirtualButtonFeed& feed);

  // Device side, between frames.
  void SetKey(Key key, bool down);
  void SetGamepadButtons(const GamepadButtons& held);
  void SetStickX(float x);
  void SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }
  // A scripted axis value replaces the keys' and stick's reading; nullopt ends it.
  void SetAxisOverride(std::optional<float> value) { axisOverride_ = value; }

  // Starts a frame that follows `seconds` after the previous one.
  void BeginFrame(float seconds);

  // --- Recording and replaying a run (run files) ---
  // From the next freeze of the frame's input on, each frame's view (its keys, axis,
  // accelerometer and the states of `buttons`, which the settings bind; at most 32)
  // is appended to `into`, with the frame's length and time scale.
  void StartRecording(InputRecording& into, std::span<const std::string_view> buttons);
  // Ends the recording into `recording`, if that is the one going on.
  void StopRecording(const InputRecording& recording) {
    if (recording_ == &recording) recording_ = nullptr;
  }
  // Marks the present moment of the recording with a code of the caller's.
  void Mark(std::uint32_t code);
  // Whether the current frame has begun and its input is not frozen yet: the part of
  // the frame where the window's events and the timeline's clicks arrive.
  bool FrameInputPending() const;
  // From the next freeze on, the frames of `recording` are what the game reads, in
  // place of the devices and feeds; `onMark` gets each mark's code just before its
  // frame is frozen. Once played out, the input reads as idle.
  using MarkHandler = std::function<void(std::uint32_t code)>;
  void StartReplay(const InputRecording& recording, MarkHandler onMark);
  bool Replaying() const { return player_.has_value(); }
  // In a replay, the recorded frames frozen so far.
  std::int64_t ReplayedFrames() const { return player_ ? player_->played() : 0; }
  // In a replay, the frame the next freeze shows; nullptr once played out.
  const InputRecording::Frame* NextReplayFrame() const;

 private:
  friend class InputSystem;
  // The input system installs its input as the current one for its lifetime.
  static void SetCurrent(Input* input);

  using Keys = std::bitset<kKeyCount>;
  struct ButtonState {
    bool held = false;
    bool pressed = false;
  };

  bool FedHeld(std::string_view buttonName) const;
  // Whether the binding's keys (among `keys`), pad buttons or feeds hold it.
  bool Holds(const ButtonBinding& binding, const Keys& keys) const;
  int KeyDirection() const;
  void Capture();
  void FreezeReplayedFrame();
  void RecordFrame(float seconds);
  // Points bindingStates_ and recordedStates_ at the states of the present bindings.
  void FindStates();

  InputSettings settings_;
  std::vector<const VirtualButtonFeed*> feeds_;
  Keys keysDown_;          // now, as the devices report
  Keys keysWentDown_;      // went down since the last frame, even if already up again
  Keys frameKeys_;         // held in this frame
  Keys framePressed_;      // went down for this frame
  GamepadButtons gamepad_;
  GamepadButtons gamepadWentDown_;  // since the last frame
  GamepadButtons framePadPressed_;  // went down for this frame
  bool capturing_ = false;
  std::optional<DeviceButton> captured_;
  float stickX_ = 0.0f;
  float keyAxis_ = 0.0f;
  float horizontal_ = 0.0f;
  std::optional<float> axisOverride_;
  Vector3 acceleration_ = RestAcceleration();
  std::unordered_map<std::string, ButtonState> buttons_;  // by bound name
  // The state of each binding of the settings, in their order.
  std::vector<ButtonState*> bindingStates_;
  // The Time::FrameCount of the last freeze.
  std::int64_t frozenFrame_ = 0;

  InputRecording* recording_ = nullptr;
  // The state of each recorded button, by its bit; nullptr for a name not bound.
  std::vector<ButtonState*> recordedStates_;
  const InputRecording* replayed_ = nullptr;
  std::optional<InputRecording::Player> player_;
  MarkHandler onMark_;
  std::size_t nextMark_ = 0;
};

}  // namespace velkor::platform
