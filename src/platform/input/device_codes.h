#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"

namespace velkor::platform {

// Keyboard keys by their position on a US layout, so W, A, S, D sit under the same
// fingers on every layout.
enum class Key {
  A, B, D, E, Q, R, S, W,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  C, Minus, Equals,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Equals) + 1;

template <>
struct EnumMembers<Key> {
  static constexpr std::string_view expected = "a key name";
  static constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> values{{
      {Key::A, "A"}, {Key::B, "B"}, {Key::D, "D"}, {Key::E, "E"}, {Key::Q, "Q"}, {Key::R, "R"},
      {Key::S, "S"}, {Key::W, "W"},
      {Key::Space, "Space"}, {Key::Return, "Return"}, {Key::Escape, "Escape"}, {Key::Tab, "Tab"},
      {Key::Backspace, "Backspace"}, {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
      {Key::LeftControl, "LeftControl"}, {Key::RightControl, "RightControl"},
      {Key::LeftArrow, "LeftArrow"}, {Key::RightArrow, "RightArrow"}, {Key::UpArrow, "UpArrow"},
      {Key::DownArrow, "DownArrow"}, {Key::C, "C"}, {Key::Minus, "Minus"}, {Key::Equals, "Equals"},
  }};
};

// Gamepad buttons by position: South is A on an Xbox pad, Cross on a PlayStation one.
enum class GamepadButton {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
  LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DPadRight) + 1;

template <>
struct EnumMembers<GamepadButton> {
  static constexpr std::string_view expected = "a gamepad button name";
  static constexpr std::array<std::pair<GamepadButton, std::string_view>, kGamepadButtonCount>
      values{{
          {GamepadButton::South, "South"}, {GamepadButton::East, "East"},
          {GamepadButton::West, "West"}, {GamepadButton::North, "North"},
          {GamepadButton::Back, "Back"}, {GamepadButton::Guide, "Guide"},
          {GamepadButton::Start, "Start"}, {GamepadButton::LeftStick, "LeftStick"},
          {GamepadButton::RightStick, "RightStick"}, {GamepadButton::LeftShoulder, "LeftShoulder"},
          {GamepadButton::RightShoulder, "RightShoulder"}, {GamepadButton::DPadUp, "DPadUp"},
          {GamepadButton::DPadDown, "DPadDown"}, {GamepadButton::DPadLeft, "DPadLeft"},
          {GamepadButton::DPadRight, "DPadRight"},
      }};
};

}  // namespace velkor::platform
