#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bindings/control_bindings.h"

namespace velkor {

namespace platform {
class Preferences;
}

// The preferences that keep the player's bindings: "binding_<action>" holds the
// action's keys, then its gamepad buttons, by name ("W,LeftShift/RightShoulder"), or
// nothing while the action keeps project.json's defaults.
inline constexpr std::string_view kBindingPreference = "binding_";

std::string BindingText(const ControlBindings::Binding& binding);
// nullopt for a text that is no binding (a damaged or foreign preference).
std::optional<ControlBindings::Binding> ParseBindingText(std::string_view text);

// The defaults with each stored binding in their place; a stored one that cannot be
// read is one warning line and leaves its action's defaults.
ControlBindings LoadBindings(const platform::Preferences& prefs, const ControlBindings& defaults);
// Every action's binding, those equal to the defaults as nothing, in one commit.
void StoreBindings(platform::Preferences& prefs, const ControlBindings& bindings, const ControlBindings& defaults);

// The input settings of a run: `defaults` (project.json's) with the player's stored
// bindings in the open data folder's preferences.
platform::InputSettings PlayerInputSettings(const platform::InputSettings& defaults);

}  // namespace velkor
