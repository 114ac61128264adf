#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/input/device_codes.h"

namespace velkor::platform {

// The axis "Horizontal": keys move it towards −1 or 1 at `sensitivity` per second and
// it falls back to 0 at `gravity` per second; with `snap`, pressing the opposite
// direction jumps to 0 first. The gamepad's left stick reads past its dead zone.
struct AxisSettings {
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  bool snap = true;
  float deadZone = 0.19f;
  std::vector<Key> negativeKeys;
  std::vector<Key> positiveKeys;

  template <class V>
  void Fields(V& v) {
    v("sensitivity", sensitivity);
    v("gravity", gravity);
    v("snap", snap);
    v("deadZone", deadZone);
    v("negativeKeys", negativeKeys);
    v("positiveKeys", positiveKeys);
  }
};

// A virtual button: held while any of its keys or gamepad buttons is down, or while
// a registered feed (the on-screen pad) holds it.
struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
  std::vector<GamepadButton> gamepadButtons;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("keys", keys);
    v("gamepadButtons", gamepadButtons);
  }
};

// Where the accelerometer reading comes from when the device has no sensor.
enum class AccelerometerEmulation { Off, Mouse, Keys };

template <>
struct EnumMembers<AccelerometerEmulation> {
  static constexpr std::array<std::pair<AccelerometerEmulation, std::string_view>, 3> values{{
      {AccelerometerEmulation::Off, "Off"},
      {AccelerometerEmulation::Mouse, "Mouse"},
      {AccelerometerEmulation::Keys, "Keys"},
  }};
};

// The "input" section of project.json.
struct InputSettings {
  AxisSettings horizontal;
  std::vector<ButtonBinding> buttons;
  AccelerometerEmulation accelerometerEmulation = AccelerometerEmulation::Mouse;

  template <class V>
  void Fields(V& v) {
    v("horizontal", horizontal);
    v("buttons", buttons);
    v("accelerometerEmulation", accelerometerEmulation);
  }
};

// The current world's input settings, read from project.json once; throws DataError
// when the section is malformed.
const InputSettings& CurrentInputSettings();

}  // namespace velkor::platform
