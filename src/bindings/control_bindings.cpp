/*
 * Holds a table of keys and gamepad buttons by action index and converts it from and to
 * platform::InputSettings. The constructor reads the table out of the settings, Assign changes one
 * slot, and Applied writes the table into a copy of the settings. Holder and Assign visit the
 * DeviceButton variant, and the type of its code picks the matching list through the Codes
 * overloads.
 */
#include "bindings/control_bindings.h"

#include <algorithm>

namespace velkor {
namespace {

using Binding = ControlBindings::Binding;

template <class Buttons>
auto* Find(Buttons& buttons, std::string_view name) {
  const auto found = std::find_if(buttons.begin(), buttons.end(),
                                  [name](const platform::ButtonBinding& binding) { return binding.name == name; });
  return found != buttons.end() ? &*found : nullptr;
}

// The binding's list that holds codes of the kind of the second argument.
std::vector<platform::Key>& Codes(Binding& binding, platform::Key) { return binding.keys; }
std::vector<platform::GamepadButton>& Codes(Binding& binding, platform::GamepadButton) {
  return binding.gamepadButtons;
}
const std::vector<platform::Key>& Codes(const Binding& binding, platform::Key) { return binding.keys; }
const std::vector<platform::GamepadButton>& Codes(const Binding& binding, platform::GamepadButton) {
  return binding.gamepadButtons;
}

// `code` in slot `slot` of `list` (after the end when past it), and in no other slot.
template <class T>
void Place(std::vector<T>& list, std::size_t slot, T code) {
  if (slot >= list.size()) {
    list.push_back(code);
    slot = list.size() - 1;
  }
  list[slot] = code;
  // Going from the back, an erase moves only elements already checked. When one below `slot` goes,
  // the placed code slides down a place, out of reach of the falling index: code A put into slot 2
  // of A, B, C makes A, B, A and then B, A.
  for (std::size_t at = list.size(); at-- > 0;) {
    if (at != slot && list[at] == code) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace

ControlBindings::ControlBindings(const platform::InputSettings& settings) {
  for (std::size_t action = 0; action < kActionCount; ++action) {
    // Only the action's first button name is looked up; when the settings lack it, both lists stay
    // empty.
    if (const platform::ButtonBinding* binding = Find(settings.buttons, ControlActions::All[action].buttons[0])) {
      bindings_[action] = {binding->keys, binding->gamepadButtons};
    }
  }
}

std::optional<std::size_t> ControlBindings::ActionIndex(std::string_view name) {
  for (std::size_t action = 0; action < kActionCount; ++action) {
    if (ControlActions::All[action].name == name) return action;
  }
  return std::nullopt;
}

std::optional<std::size_t> ControlBindings::Holder(platform::DeviceButton button, std::size_t except) const {
  for (std::size_t action = 0; action < kActionCount; ++action) {
    // The visit searches just the list of the button's own kind; the lowest index wins when
    // several actions hold it.
    const bool holds = std::visit(
        [this, action](auto code) {
          const auto& codes = Codes(bindings_[action], code);
          return std::find(codes.begin(), codes.end(), code) != codes.end();
        },
        button);
    if (holds && action != except) return action;
  }
  return std::nullopt;
}

void ControlBindings::Assign(std::size_t action, std::size_t slot, platform::DeviceButton button) {
  std::visit(
      [this, action, slot](auto code) {
        for (std::size_t other = 0; other < kActionCount; ++other) {
          if (other == action) {
            Place(Codes(bindings_[other], code), slot, code);
          } else {
            std::erase(Codes(bindings_[other], code), code);
          }
        }
      },
      button);
}

platform::InputSettings ControlBindings::Applied(const platform::InputSettings& defaults) const {
  platform::InputSettings settings = defaults;
  for (std::size_t action = 0; action < kActionCount; ++action) {
    const ControlAction& named = ControlActions::All[action];
    const Binding& binding = bindings_[action];
    for (const std::string_view name : named.buttons) {
      if (name.empty()) continue;
      platform::ButtonBinding* button = Find(settings.buttons, name);
      // A name the settings lack is appended, which can move the elements, so the pointer is
      // looked up afresh for each name.
      if (button == nullptr) button = &settings.buttons.emplace_back(platform::ButtonBinding{std::string(name), {}, {}});
      button->keys = binding.keys;
      button->gamepadButtons = binding.gamepadButtons;
    }
    // The axis takes keys only, and an action whose side is 0 leaves it as the defaults have it.
    if (named.axisSide < 0) settings.horizontal.negativeKeys = binding.keys;
    if (named.axisSide > 0) settings.horizontal.positiveKeys = binding.keys;
  }
  return settings;
}

}  // namespace velkor
