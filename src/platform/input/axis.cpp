/*
 * Turns held keys and raw stick readings into axis values, without keeping state: the caller
 * passes the previous value in and stores the result.
 */
#include "platform/input/axis.h"

#include <cmath>

#include "platform/core/math.h"

namespace velkor::platform {

float StepAxis(float value, int direction, const AxisSettings& settings, float seconds) {
  if (direction == 0) return MoveTowards(value, 0.0f, settings.gravity * seconds);
  const float target = static_cast<float>(direction);
  // From 0.5 with direction −1, snapping restarts at 0, so the axis turns negative in this same
  // frame.
  if (settings.snap && value != 0.0f && Sign(value) != target) value = 0.0f;
  return MoveTowards(value, target, settings.sensitivity * seconds);
}

float ApplyDeadZone(float stick, float deadZone) {
  const float magnitude = std::abs(stick);
  if (magnitude <= deadZone) return 0.0f;
  // With a dead zone of 0.2, a stick at 0.6 reads (0.6 − 0.2) / 0.8 = 0.5, so the value rises from
  // 0 at the edge without a jump.
  return Sign(stick) * Clamp01((magnitude - deadZone) / (1.0f - deadZone));
}

}  // namespace velkor::platform
