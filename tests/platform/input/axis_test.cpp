/*
 * Checks the two axis functions with tables of inputs and expected values: StepAxis moves a value
 * towards a direction over time, and ApplyDeadZone rescales a stick position.
 */
#include <gtest/gtest.h>

#include "platform/input/axis.h"

namespace velkor::platform {
namespace {

TEST(StepAxis, FollowsSensitivityGravityAndSnap) {
  AxisSettings snapping;  // 3 units per second both ways
  AxisSettings gliding;
  gliding.snap = false;
  // At 3 units per second, 0.1 s moves the value by 0.3. Reversing from 0.6 with snap starts at 0
  // and gives -0.3; without snap, 0.6 - 0.3 = 0.3.
  const struct {
    const char* name;
    const AxisSettings& settings;
    float value;
    int direction;
    float seconds;
    float expected;
  } cases[] = {
      {"ramp up", snapping, 0.0f, 1, 0.1f, 0.3f},
      {"ramp down", snapping, 0.0f, -1, 0.1f, -0.3f},
      {"saturates", snapping, 0.9f, 1, 0.1f, 1.0f},
      {"release", snapping, 0.9f, 0, 0.1f, 0.6f},
      {"release stops at rest", snapping, -0.2f, 0, 0.1f, 0.0f},
      {"reversal snaps through zero", snapping, 0.6f, -1, 0.1f, -0.3f},
      {"reversal without snap", gliding, 0.6f, -1, 0.1f, 0.3f},
      {"same direction keeps going", snapping, 0.3f, 1, 0.1f, 0.6f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(StepAxis(c.value, c.direction, c.settings, c.seconds), c.expected, 1e-6f) << c.name;
  }
}

TEST(ApplyDeadZone, CutsTheCentreAndStretchesTheRest) {
  // With a dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5.
  const struct {
    float stick;
    float expected;
  } cases[] = {{0.1f, 0.0f}, {-0.2f, 0.0f}, {0.6f, 0.5f}, {-1.0f, -1.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(ApplyDeadZone(c.stick, 0.2f), c.expected, 1e-6f) << c.stick;
}

}  // namespace
}  // namespace velkor::platform
