/*
 * Collects device events as they arrive and turns them into one view per frame, which the queries
 * then read. BeginFrame is the turning point: in live play it moves the gathered presses into the
 * frame's sets, works out the axis and the buttons, and records the result if asked; in a replay
 * it fills the same members from the recorded frame. Button states live in a map by name, and two
 * pointer lists into it, rebuilt by FindStates, spare the frame a lookup by name.
 */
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

}  // namespace

Input::Input(InputSettings settings) : settings_(std::move(settings)) { FindStates(); }

Input::~Input() = default;

// The idle input is built on the first call even if another is current, and all callers without a
// current one share it.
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
  if (capturing_) return false;
  const auto found = buttons_.find(std::string(buttonName));
  if (found != buttons_.end()) return found->second.held;
  // An unbound name asks the feeds at the moment of the call. In a replay they are left out, so
  // live feeds cannot alter the run.
  return !player_ && FedHeld(buttonName);
}

bool Input::GetButtonDown(std::string_view buttonName) const {
  if (capturing_) return false;
  const auto found = buttons_.find(std::string(buttonName));
  return found != buttons_.end() && found->second.pressed;
}

void Input::Rebind(const InputSettings& settings) {
  settings_.horizontal.negativeKeys = settings.horizontal.negativeKeys;
  settings_.horizontal.positiveKeys = settings.horizontal.positiveKeys;
  settings_.buttons = settings.buttons;
  for (const ButtonBinding& binding : settings_.buttons) {
    ButtonState& state = buttons_[binding.name];
    // Taking the held state now means the next BeginFrame sees no change from up to down for a key
    // that is already held.
    state.held = Holds(binding, frameKeys_);
    state.pressed = false;
  }
  FindStates();
}

void Input::BeginCapture() {
  capturing_ = true;
  captured_.reset();
}

// Discards the captured press too, so captured() must be read before this call.
void Input::EndCapture() {
  capturing_ = false;
  captured_.reset();
}

void Input::AddButtonFeed(const VirtualButtonFeed& feed) { feeds_.push_back(&feed); }

void Input::RemoveButtonFeed(const VirtualButtonFeed& feed) { std::erase(feeds_, &feed); }

void Input::SetKey(Key key, bool down) {
  // Keeps a tap that starts and ends between two frames: down then up leaves keysDown_ clear but
  // keysWentDown_ set. A repeated down event for a held key adds no press.
  if (down && !keysDown_.test(Bit(key))) keysWentDown_.set(Bit(key));
  keysDown_.set(Bit(key), down);
}

void Input::SetGamepadButtons(const GamepadButtons& held) {
  // With buttons 0 and 1 down before and 1 and 2 now, only 2 is new. Presses add up over several
  // reports until a frame takes them.
  gamepadWentDown_ |= held & ~gamepad_;
  gamepad_ = held;
}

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
  framePadPressed_ = gamepadWentDown_;
  gamepadWentDown_.reset();
  if (capturing_ && !captured_) Capture();

  // Stepped even while the stick or an override decides the axis, so the keys' value is current
  // when they take over again.
  keyAxis_ = StepAxis(keyAxis_, KeyDirection(), settings_.horizontal, seconds);
  const float stick = ApplyDeadZone(stickX_, settings_.horizontal.deadZone);
  // The override wins, then the larger magnitude: stick −0.8 against keys 0.5 gives −0.8. A tie
  // goes to the keys.
  horizontal_ = axisOverride_ ? *axisOverride_
                : std::abs(stick) > std::abs(keyAxis_) ? stick
                                                       : keyAxis_;

  for (std::size_t index = 0; index < settings_.buttons.size(); ++index) {
    const ButtonBinding& binding = settings_.buttons[index];
    const bool keyPressed = std::any_of(binding.keys.begin(), binding.keys.end(),
                                        [&](Key key) { return framePressed_.test(Bit(key)); });
    ButtonState& state = *bindingStates_[index];
    const bool held = Holds(binding, frameKeys_);
    // The first part catches pad buttons and feeds becoming held. keyPressed adds a key tapped
    // within the frame (pressed but not held) and a second key pressed while the first still holds
    // the button.
    state.pressed = (held && !state.held) || keyPressed;
    state.held = held;
  }
  if (recording_ != nullptr) RecordFrame(seconds);
}

void Input::RecordFrame(float seconds) {
  InputRecording::Frame frame;
  frame.seconds = seconds;
  frame.timeScale = Time::FrameTimeScale();
  frame.keys = frameKeys_;
  frame.keysPressed = framePressed_;
  // Outside a capture nothing reads the pad presses, so they are left out of the recording.
  if (capturing_) frame.padPressedCapturing = framePadPressed_;
  frame.axis = horizontal_;
  frame.acceleration = acceleration_;
  for (std::size_t bit = 0; bit < recordedStates_.size(); ++bit) {
    const ButtonState* state = recordedStates_[bit];
    if (state == nullptr) continue;
    if (state->held) frame.buttons |= 1u << bit;
    if (state->pressed) frame.buttonsPressed |= 1u << bit;
  }
  recording_->Append(frame);
}

void Input::FreezeReplayedFrame() {
  const std::vector<InputRecording::Mark>& marks = replayed_->marks();
  // Runs before Next raises played(), and also once the frames are used up, so a mark set after
  // the last frame is still delivered.
  for (; nextMark_ < marks.size() && marks[nextMark_].frame == player_->played(); ++nextMark_) {
    if (onMark_) onMark_(marks[nextMark_].code);
  }
  const InputRecording::Frame frame = player_->AtEnd() ? InputRecording::Frame{} : player_->Next();
  frameKeys_ = frame.keys;
  framePressed_ = frame.keysPressed;
  framePadPressed_ = frame.padPressedCapturing;
  keysWentDown_.reset();
  if (capturing_ && !captured_) Capture();
  horizontal_ = frame.axis;
  acceleration_ = frame.acceleration;
  // Clears bound buttons that the recording does not name, which the loop below would leave as
  // they were.
  for (auto& [name, state] : buttons_) state = ButtonState{};
  for (std::size_t bit = 0; bit < recordedStates_.size(); ++bit) {
    if (recordedStates_[bit] == nullptr) continue;
    recordedStates_[bit]->held = (frame.buttons & (1u << bit)) != 0;
    recordedStates_[bit]->pressed = (frame.buttonsPressed & (1u << bit)) != 0;
  }
}

void Input::StartRecording(InputRecording& into, std::span<const std::string_view> buttons) {
  std::vector<std::string> names(buttons.begin(), buttons.end());
  if (names.size() > InputRecording::kMaxButtons) names.resize(InputRecording::kMaxButtons);
  // Must come before FindStates, which reads the button names from the recording.
  into.Clear(std::move(names));
  recording_ = &into;
  FindStates();
}

void Input::Mark(std::uint32_t code) {
  if (recording_ != nullptr) recording_->AddMark(code);
}

bool Input::FrameInputPending() const { return Time::FrameCount() != frozenFrame_; }

void Input::StartReplay(const InputRecording& recording, MarkHandler onMark) {
  // Only a pointer is kept, so the recording must outlive the replay and stay unchanged.
  replayed_ = &recording;
  player_.emplace(recording);
  onMark_ = std::move(onMark);
  nextMark_ = 0;
  FindStates();
}

// The pointers stay valid as the map grows, because unordered_map never moves its elements and
// nothing here erases one. Call this again whenever the bindings or the recorded names change.
void Input::FindStates() {
  bindingStates_.clear();
  for (const ButtonBinding& binding : settings_.buttons) bindingStates_.push_back(&buttons_[binding.name]);
  recordedStates_.clear();
  const InputRecording* recorded = recording_ != nullptr ? recording_ : replayed_;
  if (recorded == nullptr) return;
  for (const std::string& name : recorded->buttons()) {
    const auto found = buttons_.find(name);
    // The nullptr keeps each later name at its own bit.
    recordedStates_.push_back(found != buttons_.end() ? &found->second : nullptr);
  }
}

// The pointer refers to the player's own frame, which the next freeze overwrites.
const InputRecording::Frame* Input::NextReplayFrame() const {
  return player_ && !player_->AtEnd() ? &player_->Peek() : nullptr;
}

bool Input::Holds(const ButtonBinding& binding, const Keys& keys) const {
  const bool keyHeld =
      std::any_of(binding.keys.begin(), binding.keys.end(), [&](Key key) { return keys.test(Bit(key)); });
  const bool padHeld = std::any_of(binding.gamepadButtons.begin(), binding.gamepadButtons.end(),
                                   [&](GamepadButton button) { return gamepad_.test(Bit(button)); });
  return keyHeld || padHeld || FedHeld(binding.name);
}

// Two presses in one frame: the key with the lower number, before any pad button.
void Input::Capture() {
  for (int key = 0; key < kKeyCount; ++key) {
    // Tests presses rather than held keys, so a key still down from before the capture is not
    // taken.
    if (framePressed_.test(static_cast<std::size_t>(key))) {
      captured_ = static_cast<Key>(key);
      return;
    }
  }
  for (int button = 0; button < kGamepadButtonCount; ++button) {
    if (framePadPressed_.test(static_cast<std::size_t>(button))) {
      captured_ = static_cast<GamepadButton>(button);
      return;
    }
  }
}

bool Input::FedHeld(std::string_view buttonName) const {
  return std::any_of(feeds_.begin(), feeds_.end(),
                     [&](const VirtualButtonFeed* feed) { return feed->IsHeld(buttonName); });
}

// Gives 1, 0 or −1; keys held on both sides cancel to 0.
int Input::KeyDirection() const {
  const auto anyHeld = [&](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return frameKeys_.test(Bit(key)); });
  };
  return (anyHeld(settings_.horizontal.positiveKeys) ? 1 : 0) -
         (anyHeld(settings_.horizontal.negativeKeys) ? 1 : 0);
}

}  // namespace velkor::platform
