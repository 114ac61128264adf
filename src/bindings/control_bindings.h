#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game_names.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"

namespace velkor {

// The player's bindings: each action's keys and gamepad buttons (ControlActions::All,
// by index), made from project.json's defaults, changed one binding at a time, and
// turned back into the input settings the input layer takes.
class ControlBindings {
 public:
  struct Binding {
    std::vector<platform::Key> keys;
    std::vector<platform::GamepadButton> gamepadButtons;
    friend bool operator==(const Binding&, const Binding&) = default;
  };
  static constexpr std::size_t kActionCount = ControlActions::All.size();

  // Each action's bindings as `settings` binds its first virtual button.
  explicit ControlBindings(const platform::InputSettings& settings);

  // The action's index in ControlActions::All; nullopt for a name no action has.
  static std::optional<std::size_t> ActionIndex(std::string_view name);

  const Binding& operator[](std::size_t action) const { return bindings_[action]; }
  Binding& operator[](std::size_t action) { return bindings_[action]; }

  // The action other than `except` whose bindings hold `button`, if any.
  std::optional<std::size_t> Holder(platform::DeviceButton button, std::size_t except) const;
  // Puts `button` in the action's slot `slot` of its keys or its gamepad buttons (after
  // the last one when `slot` is past the end); it leaves every other slot and action
  // that held it, so no two actions share a key or button.
  void Assign(std::size_t action, std::size_t slot, platform::DeviceButton button);

  // `defaults` with these bindings: each action's keys and pad buttons on every one of
  // its virtual buttons, its keys on its side of the axis.
  platform::InputSettings Applied(const platform::InputSettings& defaults) const;

  friend bool operator==(const ControlBindings&, const ControlBindings&) = default;

 private:
  std::array<Binding, kActionCount> bindings_;
};

}  // namespace velkor
