#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/virtual_button_feed.h"
#include "platform/input/axis.h"

namespace velkor::platform {
namespace {

Input* current = nullptr;

std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }
std::size_t Bit(GamepadButton button) { return static_cast<std::size_t>(button); }

static_assert(kKeyCount <= 32, "a recorded frame holds the keys in 32 bits");

// The bit of each recorded name goes to every binding of that name.
std::vector<int> RecordedBits(const InputSettings& settings, std::span<const std::string> names) {
  std::vector<int> bits;
  for (const ButtonBinding& binding : settings.buttons) {
    const auto found = std::find(names.begin(), names.end(), binding.name);
    bits.push_back(found != names.end() ? static_cast<int>(found - names.begin()) : -1);
  }
  return bits;
}

}  // namespace

Input::Input(InputSettings settings) : settings_(std::move(settings)) {
  for (const ButtonBinding& binding : settings_.buttons) bindingStates_.push_back(&buttons_[binding.name]);
}

Input::~Input() = default;

Input& Input::Current() {
  static Input idle;
  return current != nullptr ? *current : idle;
}

void Input::SetCurrent(Input* input) { current = input; }

bool Input::GetKey(Key key) const { return frameKeys_.test(Bit(key)); }

bool Input::GetKeyDown(Key key) const { return framePressed_.test(Bit(key)); }

float Input::GetAxis(std::string_view axisName) const {
  return axisName == kHorizontal ? horizontal_ : 0.0f;
}

bool Input::GetButton(std::string_view buttonName) const {
  const auto found = buttons_.find(std::string(buttonName));
  if (found != buttons_.end()) return found->second.held;
  return !player_ && FedHeld(buttonName);
}

bool Input::GetButtonDown(std::string_view buttonName) const {
  const auto found = buttons_.find(std::string(buttonName));
  return found != buttons_.end() && found->second.pressed;
}

void Input::AddButtonFeed(const VirtualButtonFeed& feed) { feeds_.push_back(&feed); }

void Input::RemoveButtonFeed(const VirtualButtonFeed& feed) { std::erase(feeds_, &feed); }

void Input::SetKey(Key key, bool down) {
  if (down && !keysDown_.test(Bit(key))) keysWentDown_.set(Bit(key));
  keysDown_.set(Bit(key), down);
}

void Input::SetGamepadButtons(const GamepadButtons& held) { gamepad_ = held; }

void Input::SetStickX(float x) { stickX_ = x; }

void Input::BeginFrame(float seconds) {
  frozenFrame_ = Time::FrameCount();
  if (player_) {
    FreezeReplayedFrame();
    return;
  }
  framePressed_ = keysWentDown_;
  frameKeys_ = keysDown_;
  keysWentDown_.reset();

  keyAxis_ = StepAxis(keyAxis_, KeyDirection(), settings_.horizontal, seconds);
  const float stick = ApplyDeadZone(stickX_, settings_.horizontal.deadZone);
  horizontal_ = axisOverride_ ? *axisOverride_
                : std::abs(stick) > std::abs(keyAxis_) ? stick
                                                       : keyAxis_;

  for (std::size_t index = 0; index < settings_.buttons.size(); ++index) {
    const ButtonBinding& binding = settings_.buttons[index];
    const auto keyIn = [&](const Keys& keys) {
      return std::any_of(binding.keys.begin(), binding.keys.end(),
                         [&](Key key) { return keys.test(Bit(key)); });
    };
    const bool padHeld =
        std::any_of(binding.gamepadButtons.begin(), binding.gamepadButtons.end(),
                    [&](GamepadButton button) { return gamepad_.test(Bit(button)); });
    ButtonState& state = *bindingStates_[index];
    const bool held = keyIn(frameKeys_) || padHeld || FedHeld(binding.name);
    state.pressed = (held && !state.held) || keyIn(framePressed_);
    state.held = held;
  }
  if (recording_ != nullptr) RecordFrame(seconds);
}

void Input::RecordFrame(float seconds) {
  InputRecording::Frame frame;
  frame.seconds = seconds;
  frame.timeScale = Time::FrameTimeScale();
  frame.keys = static_cast<std::uint32_t>(frameKeys_.to_ulong());
  frame.keysPressed = static_cast<std::uint32_t>(framePressed_.to_ulong());
  frame.axis = horizontal_;
  frame.acceleration = acceleration_;
  for (std::size_t index = 0; index < recordedBits_.size(); ++index) {
    const int bit = recordedBits_[index];
    if (bit < 0) continue;
    const ButtonState& state = *bindingStates_[index];
    if (state.held) frame.buttons |= 1u << bit;
    if (state.pressed) frame.buttonsPressed |= 1u << bit;
  }
  recording_->Append(frame);
}

void Input::FreezeReplayedFrame() {
  const std::vector<InputRecording::Mark>& marks = replayed_->marks();
  for (; nextMark_ < marks.size() && marks[nextMark_].frame == player_->played(); ++nextMark_) {
    if (onMark_) onMark_(marks[nextMark_].code);
  }
  const InputRecording::Frame frame = player_->AtEnd() ? InputRecording::Frame{} : player_->Next();
  frameKeys_ = Keys(frame.keys);
  framePressed_ = Keys(frame.keysPressed);
  keysWentDown_.reset();
  horizontal_ = frame.axis;
  acceleration_ = frame.acceleration;
  for (ButtonState* state : bindingStates_) *state = ButtonState{};
  for (std::size_t index = 0; index < recordedBits_.size(); ++index) {
    const int bit = recordedBits_[index];
    if (bit < 0) continue;
    ButtonState& state = *bindingStates_[index];
    state.held = state.held || (frame.buttons & (1u << bit)) != 0;
    state.pressed = state.pressed || (frame.buttonsPressed & (1u << bit)) != 0;
  }
}

void Input::StartRecording(InputRecording& into, std::span<const std::string_view> buttons) {
  std::vector<std::string> names(buttons.begin(), buttons.end());
  if (names.size() > InputRecording::kMaxButtons) names.resize(InputRecording::kMaxButtons);
  recordedBits_ = RecordedBits(settings_, names);
  into.Clear(std::move(names));
  recording_ = &into;
}

void Input::Mark(std::uint32_t code) {
  if (recording_ != nullptr) recording_->AddMark(code);
}

bool Input::FrameInputPending() const { return Time::FrameCount() != frozenFrame_; }

void Input::StartReplay(const InputRecording& recording, MarkHandler onMark) {
  recordedBits_ = RecordedBits(settings_, recording.buttons());
  replayed_ = &recording;
  player_.emplace(recording);
  onMark_ = std::move(onMark);
  nextMark_ = 0;
}

const InputRecording::Frame* Input::NextReplayFrame() const {
  return player_ && !player_->AtEnd() ? &player_->Peek() : nullptr;
}

bool Input::FedHeld(std::string_view buttonName) const {
  return std::any_of(feeds_.begin(), feeds_.end(),
                     [&](const VirtualButtonFeed* feed) { return feed->IsHeld(buttonName); });
}

int Input::KeyDirection() const {
  const auto anyHeld = [&](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return frameKeys_.test(Bit(key)); });
  };
  return (anyHeld(settings_.horizontal.positiveKeys) ? 1 : 0) -
         (anyHeld(settings_.horizontal.negativeKeys) ? 1 : 0);
}

}  // namespace velkor::platform
