#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/math.h"
#include "platform/ui/color.h"

// The ship's formulas that need no world: the drift brake, the barrel roll's speed
// factor, the airborne fall, the boost values, the speed steps and the idle bobbing.
namespace velkor::flight {

// Height of the hover ray point above the road once the hover has run.
inline constexpr float kHoverHeight = 9.0f;
// At or below this height the ship dies; a dead ship falls on to the floor.
inline constexpr float kDeathHeight = -20.0f;
inline constexpr float kDeathFallFloor = -2000.0f;
// Seconds after a fall death at which the falling ship explodes: it has dropped away
// from the camera, which stopped following it, and the game-over screen is not shown yet.
inline constexpr float kFallExplosionDelay = 0.25f;
// Fastest vertical move, units per second: the airborne fall and the death fall.
inline constexpr float kMaxVerticalSpeed = 100.0f;
// Boost values at or below this drop to 0 once the boost has ended; the turn-rate
// reduction approaches it while boosting.
inline constexpr float kBoostFloor = 5.0f;
// Speed steps: forward force, normal and drift turn rates.
inline constexpr float kForwardStep = 15.0f;
inline constexpr float kNormalYawStep = 5.0f;
inline constexpr float kSlideYawStep = 10.0f;

// Speed the drift brake approaches: −100 × percentage ÷ forward speed (−20 at 100 and
// −10 at 200 with 20 %), negative infinity at forward speed 0.
inline float SlideBrakeTarget(int slideBrakePercentage, float currentForwardForce) {
  return -100.0f * static_cast<float>(slideBrakePercentage) / currentForwardForce;
}

// Share of the roll speed at counter `rotation` (degrees): rising from
// initialJumpSpeed over the first half turn, falling to 0 over the second; 0 … 1.
inline float RollSpeedFactor(float rotation, float initialJumpSpeed, float rotateAcceleration,
                             float rotateDeceleration) {
  const float factor = rotation < 180.0f
                           ? initialJumpSpeed + rotation / 180.0f * rotateAcceleration
                           : (360.0f - rotation) / 180.0f * rotateDeceleration;
  return platform::Clamp01(factor);
}

// Height change of one airborne step: the fall offset (plus the boost's lift),
// limited to kMaxVerticalSpeed × dt either way.
inline float FallStep(float offset, float dt) {
  return platform::MoveTowards(0.0f, offset, kMaxVerticalSpeed * dt);
}

// A boost value once the boost has ended: eased towards 0 with factor t while above
// kBoostFloor, then exactly 0.
inline float EaseOffBoost(float value, float t) {
  return value > kBoostFloor ? platform::Lerp(value, 0.0f, t) : 0.0f;
}

// Forward force after a speed step up: 15 more, capped at maxSpeed.
inline float RaisedForwardForce(float forwardForce, float maxSpeed) {
  return std::min(forwardForce + kForwardStep, maxSpeed);
}

// Height added in one idle step at physics clock `time`.
inline float IdleBobOffset(double time, float floatSpeed, float floatHeight) {
  return static_cast<float>(std::sin(time * std::numbers::pi * floatSpeed)) * floatHeight;
}

// The boost flash faded towards fully transparent, every channel with factor t.
inline platform::Color FadeToClear(const platform::Color& color, float t) {
  return {platform::Lerp(color.r, 0.0f, t), platform::Lerp(color.g, 0.0f, t),
          platform::Lerp(color.b, 0.0f, t), platform::Lerp(color.a, 0.0f, t)};
}

}  // namespace velkor::flight
