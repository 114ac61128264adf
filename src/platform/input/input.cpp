/*
 * Collects what devices report between frames and turns it into a fixed view at BeginFrame.
 * Setters write the raw state, BeginFrame copies the keys and derives the axis and the bound
 * buttons from them, and the queries read the results. Feeds are asked for their state rather than
 * reporting changes. Device updates must therefore come before BeginFrame to count in that frame.
 */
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
  // Creates an entry for each bound name up front, so a bound button is found, and reads as not
  // held, even before the first frame.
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
  const auto found = buttons_.find(std::string(buttonName));
  // A bound name answers from the state stored at BeginFrame; any other name asks the feeds at the
  // time of the call.
  return found != buttons_.end() ? found->second.held : FedHeld(buttonName);
}

bool Input::GetButtonDown(std::string_view buttonName) const {
  const auto found = buttons_.find(std::string(buttonName));
  return found != buttons_.end() && found->second.pressed;
}

void Input::AddButtonFeed(const VirtualButtonFeed& feed) { feeds_.push_back(&feed); }

void Input::RemoveButtonFeed(const VirtualButtonFeed& feed) { std::erase(feeds_, &feed); }

void Input::SetKey(Key key, bool down) {
  // Only a change from up to down is latched, so repeated down reports for a held key are not new
  // presses. The latch outlives a release before the next frame, which keeps short taps.
  if (down && !keysDown_.test(Bit(key))) keysWentDown_.set(Bit(key));
  keysDown_.set(Bit(key), down);
}

void Input::SetGamepadButtons(const GamepadButtons& held) { gamepad_ = held; }

void Input::SetStickX(float x) { stickX_ = x; }

void Input::BeginFrame(float seconds) {
  framePressed_ = keysWentDown_;
  frameKeys_ = keysDown_;
  // Cleared after the copy, so each press shows up in one frame only.
  keysWentDown_.reset();

  // KeyDirection reads frameKeys_, so the copy above has to come first. The key axis keeps moving
  // even while an override or the stick decides the result.
  keyAxis_ = StepAxis(keyAxis_, KeyDirection(), settings_.horizontal, seconds);
  const float stick = ApplyDeadZone(stickX_, settings_.horizontal.deadZone);
  // An override wins outright; otherwise the larger magnitude does, and the keys win a tie.
  horizontal_ = axisOverride_ ? *axisOverride_
                : std::abs(stick) > std::abs(keyAxis_) ? stick
                                                       : keyAxis_;

  for (const ButtonBinding& binding : settings_.buttons) {
    const auto keyIn = [&](const Keys& keys) {
      return std::any_of(binding.keys.begin(), binding.keys.end(),
                         [&](Key key) { return keys.test(Bit(key)); });
    };
    const bool padHeld =
        std::any_of(binding.gamepadButtons.begin(), binding.gamepadButtons.end(),
                    [&](GamepadButton button) { return gamepad_.test(Bit(button)); });
    ButtonState& state = buttons_[binding.name];
    const bool held = keyIn(frameKeys_) || padHeld || FedHeld(binding.name);
    // The second test catches a tap that ended before the frame: pressed is true while held is
    // false. It also reports a press when another bound key goes down on a button already held.
    state.pressed = (held && !state.held) || keyIn(framePressed_);
    state.held = held;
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
  // Opposite keys held together cancel out to 0, which lets the axis fall back to rest.
  return (anyHeld(settings_.horizontal.positiveKeys) ? 1 : 0) -
         (anyHeld(settings_.horizontal.negativeKeys) ? 1 : 0);
}

}  // namespace velkor::platform
