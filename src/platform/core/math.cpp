#include "platform/core/math.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace velkor::platform {

namespace {

// Below this product of lengths two vectors count as zero.
constexpr float kMinVectorLengthProduct = 1e-15f;
// Two unit directions this close to one line count as parallel.
constexpr float kParallelAcross = 1e-6f;
// Pitch sines beyond this are treated as straight up or down (yaw and roll share
// one axis there).
constexpr float kGimbalLockSine = 0.999999f;
// Smallest smoothing time, so a zero time snaps quickly instead of dividing by zero.
constexpr float kMinSmoothTime = 0.0001f;

// Degrees wrapped into 0 … 360, excluding 360 itself.
float WrapDegrees(float degrees) {
  const float wrapped = Repeat(degrees, 360.0f);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// b or −b, the same rotation, whichever lies on a's side of the unit sphere.
Quaternion OnSideOf(Quaternion a, Quaternion b) {
  return glm::dot(a, b) < 0.0f ? -b : b;
}

// Element of the rotation matrix at (row, column).
float Element(const glm::mat3& matrix, int row, int column) {
  return glm::row(matrix, row)[column];
}

}  // namespace

Quaternion Euler(Vector3 degrees) {
  const Quaternion pitch = AngleAxis(degrees.x, Vectors::Right);
  const Quaternion yaw = AngleAxis(degrees.y, Vectors::Up);
  const Quaternion roll = AngleAxis(degrees.z, Vectors::Forward);
  return yaw * pitch * roll;
}

// The matrix of yaw · pitch · roll has −sin(pitch) at (1, 2); yaw and roll follow
// from the elements beside it, or from the first column when the pitch is ±90.
Vector3 EulerAngles(Quaternion rotation) {
  const glm::mat3 matrix = glm::mat3_cast(glm::normalize(rotation));
  const float pitchSine = Clamp(-Element(matrix, 1, 2), -1.0f, 1.0f);
  float pitch = 0.0f;
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(pitchSine) < kGimbalLockSine) {
    pitch = std::asin(pitchSine);
    yaw = std::atan2(Element(matrix, 0, 2), Element(matrix, 2, 2));
    roll = std::atan2(Element(matrix, 1, 0), Element(matrix, 1, 1));
  } else {
    pitch = std::copysign(glm::half_pi<float>(), pitchSine);
    yaw = std::atan2(-Element(matrix, 2, 0), Element(matrix, 0, 0));
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
          WrapDegrees(glm::degrees(roll))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  if (glm::length(axis) == 0.0f) {
    return QuaternionIdentity;
  }
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// b is first flipped to a's side so q and −q, the same rotation, are 0
// apart. The arc between the two on the unit sphere is 2·atan2(|a − b|, |a + b|),
// which stays exact for nearly equal rotations where acos(dot) loses precision; the
// rotation angle is twice that arc. A zero quaternion reads 180 from any rotation.
float Angle(Quaternion a, Quaternion b) {
  const Quaternion nearB = OnSideOf(a, b);
  const float arc = 2.0f * std::atan2(glm::length(a - nearB), glm::length(a + nearB));
  return glm::degrees(2.0f * arc);
}

float Angle(Vector3 a, Vector3 b) {
  const float lengthProduct = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengthProduct < kMinVectorLengthProduct) {
    return 0.0f;
  }
  const float cosine = Clamp(glm::dot(a, b) / lengthProduct, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) {
    return to;
  }
  return Slerp(from, to, maxDegrees / angle);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  if (glm::length(forward) == 0.0f) {
    return QuaternionIdentity;
  }
  const Vector3 newForward = glm::normalize(forward);
  const Vector3 right = glm::cross(up, newForward);
  if (glm::length(right) == 0.0f) {
    // Up gives no guidance along the forward line: take the shortest turn from +z.
    return glm::rotation(Vectors::Forward, newForward);
  }
  const Vector3 newRight = glm::normalize(right);
  const Vector3 newUp = glm::cross(newForward, newRight);
  return glm::normalize(glm::quat_cast(glm::mat3(newRight, newUp, newForward)));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  const Quaternion nearB = OnSideOf(a, b);
  const float clamped = Clamp01(t);
  return glm::normalize(a * (1.0f - clamped) + nearB * clamped);
}

// GLM's slerp takes the shorter arc and does not renormalize, so a rotation that
// starts from a zero quaternion grows towards unit length step by step.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Vector3 Normalize(Vector3 vector) {
  const float length = glm::length(vector);
  return length > 0.0f ? vector / length : Vectors::Zero;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) {
    return target;
  }
  return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) {
    return target;
  }
  return current + delta / distance * maxDistance;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return glm::mix(a, b, Clamp01(t));
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA * lengthB < kMinVectorLengthProduct) return Lerp(a, b, t);
  const Vector3 from = a / lengthA;
  const float cosine = Clamp(glm::dot(from, b / lengthB), -1.0f, 1.0f);
  // The unit vector at right angles to `from` in the plane of both, towards `b`.
  Vector3 across = b / lengthB - from * cosine;
  if (glm::length(across) < kParallelAcross) {
    if (cosine > 0.0f) return from * Lerp(lengthA, lengthB, t);
    // Opposite directions: any plane through both will do.
    across = glm::cross(from, std::abs(from.x) < 0.9f ? Vectors::Right : Vectors::Up);
  }
  across = glm::normalize(across);
  const float angle = std::acos(cosine) * t;
  return (from * std::cos(angle) + across * std::sin(angle)) * Lerp(lengthA, lengthB, t);
}

float Clamp(float value, float min, float max) {
  if (value < min) {
    return min;
  }
  return value > max ? max : value;
}

float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

// Critically damped spring with the exponential approximated by a cubic
// (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float deltaTime) {
  const float omega = 2.0f / std::fmax(kMinSmoothTime, smoothTime);
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float drift = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * drift) * decay;
  return target + (change + drift) * decay;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
  const float nearTarget = current + DeltaAngle(current, target);
  return SmoothDamp(current, nearTarget, velocity, smoothTime, deltaTime);
}

float DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  return length - std::abs(Repeat(t, length * 2.0f) - length);
}

// std::nearbyint follows the default rounding mode, round half to even.
int RoundToInt(float value) {
  return static_cast<int>(std::nearbyint(value));
}

float Sign(float value) {
  return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace velkor::platform
