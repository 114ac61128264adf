/*
 * Gives keyboard keys and gamepad buttons device-independent codes and pairs each code with its
 * text name. Each enum numbers its members from 0 without gaps, its count constant comes from the
 * last member, and that count sizes the name table in the matching EnumMembers specialization. A
 * new code therefore needs a change in both the enum and its table. The tables list their entries
 * in enum order, so an entry's index equals the value of its code.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"

namespace velkor::platform {

// Keyboard keys by their position on a US layout, so W, A, S, D sit under the same
// fingers on every layout.
// The keys after DownArrow came with the player's own bindings: a binding may take
// any key of the main block, the navigation block and the keypad, but the function
// keys, which the window keeps for itself.
enum class Key {
  // Values follow this order, not the alphabet: A is 0, W is 7 and C, further down, is 21.
  // Arithmetic on letters therefore does not work.
  A, B, D, E, Q, R, S, W,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  // Inserting a key above this point would shift the value of each key after it; adding further
  // down leaves A … DownArrow at 0 … 20.
  C, F, G, H, I, J, K, L, M, N, O, P, T, U, V, X, Y, Z,
  // The ten digits are consecutive, so Digit0 plus n is the key for digit n: 39 + 3 = 42 is
  // Digit3.
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
  LeftAlt, RightAlt, CapsLock, Insert, Delete, Home, End, PageUp, PageDown,
  // Separate codes from the main row: Keypad1 is 70 while Digit1 is 40. These ten are consecutive
  // too.
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
};
// Holds only while KeypadPeriod is the last member: 84 + 1 = 85. A key added after it would fall
// outside the count, so add new ones before it or name the new last key here.
inline constexpr int kKeyCount = static_cast<int>(Key::KeypadPeriod) + 1;

// Kept beside the enum so that code able to name Key also sees this specialization; C++ requires
// it to be declared before the first use that would instantiate the general template.
template <>
struct EnumMembers<Key> {
  static constexpr std::string_view expected = "a key name";
  // An entry too many fails to compile, but one too few does not: the last slot would silently
  // become Key::A with an empty name. The outer braces are for std::array and the inner ones for
  // the array it wraps.
  static constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> values{{
      {Key::A, "A"}, {Key::B, "B"}, {Key::D, "D"}, {Key::E, "E"}, {Key::Q, "Q"}, {Key::R, "R"},
      {Key::S, "S"}, {Key::W, "W"},
      {Key::Space, "Space"}, {Key::Return, "Return"}, {Key::Escape, "Escape"}, {Key::Tab, "Tab"},
      {Key::Backspace, "Backspace"}, {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
      {Key::LeftControl, "LeftControl"}, {Key::RightControl, "RightControl"},
      {Key::LeftArrow, "LeftArrow"}, {Key::RightArrow, "RightArrow"}, {Key::UpArrow, "UpArrow"},
      {Key::DownArrow, "DownArrow"},
      {Key::C, "C"}, {Key::F, "F"}, {Key::G, "G"}, {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"},
      {Key::L, "L"}, {Key::M, "M"}, {Key::N, "N"}, {Key::O, "O"}, {Key::P, "P"}, {Key::T, "T"}, {Key::U, "U"},
      {Key::V, "V"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"},
      {Key::Digit0, "Digit0"}, {Key::Digit1, "Digit1"}, {Key::Digit2, "Digit2"}, {Key::Digit3, "Digit3"},
      {Key::Digit4, "Digit4"}, {Key::Digit5, "Digit5"}, {Key::Digit6, "Digit6"}, {Key::Digit7, "Digit7"},
      {Key::Digit8, "Digit8"}, {Key::Digit9, "Digit9"},
      {Key::Minus, "Minus"}, {Key::Equals, "Equals"}, {Key::LeftBracket, "LeftBracket"},
      {Key::RightBracket, "RightBracket"}, {Key::Backslash, "Backslash"}, {Key::Semicolon, "Semicolon"},
      {Key::Apostrophe, "Apostrophe"}, {Key::Grave, "Grave"}, {Key::Comma, "Comma"}, {Key::Period, "Period"},
      {Key::Slash, "Slash"},
      {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"}, {Key::CapsLock, "CapsLock"}, {Key::Insert, "Insert"},
      {Key::Delete, "Delete"}, {Key::Home, "Home"}, {Key::End, "End"}, {Key::PageUp, "PageUp"},
      {Key::PageDown, "PageDown"},
      {Key::Keypad0, "Keypad0"}, {Key::Keypad1, "Keypad1"}, {Key::Keypad2, "Keypad2"}, {Key::Keypad3, "Keypad3"},
      {Key::Keypad4, "Keypad4"}, {Key::Keypad5, "Keypad5"}, {Key::Keypad6, "Keypad6"}, {Key::Keypad7, "Keypad7"},
      {Key::Keypad8, "Keypad8"}, {Key::Keypad9, "Keypad9"},
      {Key::KeypadEnter, "KeypadEnter"}, {Key::KeypadPlus, "KeypadPlus"}, {Key::KeypadMinus, "KeypadMinus"},
      {Key::KeypadMultiply, "KeypadMultiply"}, {Key::KeypadDivide, "KeypadDivide"},
      {Key::KeypadPeriod, "KeypadPeriod"},
  }};
};

// Gamepad buttons by position: South is A on an Xbox pad, Cross on a PlayStation one.
enum class GamepadButton {
  // Numbered 0 … 14 in this order, which the name table below repeats.
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
  LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
};
// Relies on DPadRight staying last: 14 + 1 = 15.
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DPadRight) + 1;

template <>
struct EnumMembers<GamepadButton> {
  static constexpr std::string_view expected = "a gamepad button name";
  // As with the keys, a forgotten entry still compiles and leaves a trailing South with an empty
  // name, so extend the table together with the enum.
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
