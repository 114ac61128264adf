#pragma once

#include "platform/input/input_settings.h"

namespace velkor::platform {

// One frame of a key-driven axis: `direction` is −1, 0 or 1 (the keys held).
float StepAxis(float value, int direction, const AxisSettings& settings, float seconds);

// A stick reading with the dead zone cut out and the rest stretched back to −1 … 1.
float ApplyDeadZone(float stick, float deadZone);

}  // namespace velkor::platform
