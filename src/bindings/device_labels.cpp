/*
 * Turns a key or gamepad button into display text: a key's label is derived from its enum name, a
 * pad button's is looked up in a table.
 */
#include "bindings/device_labels.h"

#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/enum_names.h"

namespace velkor {
namespace {

using platform::GamepadButton;

// A key's name with its words apart ("PageUp": "Page Up"); a digit key is its digit.
std::string KeyLabel(platform::Key key) {
  std::string_view name = platform::EnumName(key);
  if (name.starts_with("Digit")) name.remove_prefix(5);
  std::string label;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(name[at]);
    // A digit starts a word only after a character that is not one, so a run of digits stays
    // together.
    const bool wordStart = std::isupper(c) != 0 || (std::isdigit(c) != 0 && at > 0 && std::isdigit(name[at - 1]) == 0);
    if (at > 0 && wordStart) label += ' ';
    label += static_cast<char>(c);
  }
  return label;
}

// Indexed by the button's enum value, so the order must follow GamepadButton.
constexpr std::array<std::string_view, platform::kGamepadButtonCount> kPadLabels{
    "A / Cross",  "B / Circle",  "X / Square", "Y / Triangle", "Back",     "Guide",     "Start",      "Left Stick",
    "Right Stick", "LB / L1",    "RB / R1",    "D-pad Up",     "D-pad Down", "D-pad Left", "D-pad Right"};

}  // namespace

std::string DeviceButtonLabel(platform::DeviceButton button) {
  if (const auto* key = std::get_if<platform::Key>(&button)) return KeyLabel(*key);
  return std::string(kPadLabels[static_cast<std::size_t>(std::get<GamepadButton>(button))]);
}

}  // namespace velkor
