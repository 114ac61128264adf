#pragma once

#include <string>

#include "platform/input/input.h"

namespace velkor {

// How the Controls page names a key ("Left Shift", "7", "Keypad Enter") or a gamepad
// button ("A / Cross", "RB / R1", "D-pad Left").
std::string DeviceButtonLabel(platform::DeviceButton button);

}  // namespace velkor
