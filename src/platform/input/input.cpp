#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/virtual_button_feed.h"
#include "platform/input/axis.h"

namespace velkor::platform {
namespace {

Input* current = nullptr;

std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }
std::size_t Bit(GamepadButton button) { return static_cast<std::size_t>(button); }

}  // namespace

Input::Input(InputSettings settings) : settings_(std::move(settings)) {
  for (const ButtonBinding& binding : settings_.buttons) buttons_[binding.name];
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
  if (capturing_) return false;
  const auto found = buttons_.find(std::string(buttonName));
  return found != buttons_.end() ? found->second.held : FedHeld(buttonName);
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
    state.held = Holds(binding, frameKeys_);
    state.pressed = false;
  }
}

void Input::BeginCapture() {
  capturing_ = true;
  captured_.reset();
}

void Input::EndCapture() {
  capturing_ = false;
  captured_.reset();
}

void Input::AddButtonFeed(const VirtualButtonFeed& feed) { feeds_.push_back(&feed); }

void Input::RemoveButtonFeed(const VirtualButtonFeed& feed) { std::erase(feeds_, &feed); }

void Input::SetKey(Key key, bool down) {
  if (down && !keysDown_.test(Bit(key))) keysWentDown_.set(Bit(key));
  keysDown_.set(Bit(key), down);
}

void Input::SetGamepadButtons(const GamepadButtons& held) {
  gamepadWentDown_ |= held & ~gamepad_;
  gamepad_ = held;
}

void Input::SetStickX(float x) { stickX_ = x; }

void Input::BeginFrame(float seconds) {
  framePressed_ = keysWentDown_;
  frameKeys_ = keysDown_;
  keysWentDown_.reset();
  framePadPressed_ = gamepadWentDown_;
  gamepadWentDown_.reset();
  if (capturing_ && !captured_) Capture();

  keyAxis_ = StepAxis(keyAxis_, KeyDirection(), settings_.horizontal, seconds);
  const float stick = ApplyDeadZone(stickX_, settings_.horizontal.deadZone);
  horizontal_ = axisOverride_ ? *axisOverride_
                : std::abs(stick) > std::abs(keyAxis_) ? stick
                                                       : keyAxis_;

  for (const ButtonBinding& binding : settings_.buttons) {
    const bool keyPressed = std::any_of(binding.keys.begin(), binding.keys.end(),
                                        [&](Key key) { return framePressed_.test(Bit(key)); });
    ButtonState& state = buttons_[binding.name];
    const bool held = Holds(binding, frameKeys_);
    state.pressed = (held && !state.held) || keyPressed;
    state.held = held;
  }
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

int Input::KeyDirection() const {
  const auto anyHeld = [&](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return frameKeys_.test(Bit(key)); });
  };
  return (anyHeld(settings_.horizontal.positiveKeys) ? 1 : 0) -
         (anyHeld(settings_.horizontal.negativeKeys) ? 1 : 0);
}

}  // namespace velkor::platform
