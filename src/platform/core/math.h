#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Vector and rotation maths in the game's conventions: left-handed coordinates
// (x right, y up, z forward), angles in degrees, rotations as unit quaternions.
namespace velkor::platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;  // construct with Quaternion(w, x, y, z)

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace Vectors

inline const Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation by Euler angles in degrees, applied z (roll) first, then x (pitch), then
// y (yaw).
Quaternion Euler(Vector3 degrees);
// The Euler angles of a rotation, each in 0 … 360.
Vector3 EulerAngles(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Angle in degrees between two rotations, 0 … 180.
float Angle(Quaternion a, Quaternion b);
// Angle in degrees between two vectors, 0 … 180.
float Angle(Vector3 a, Vector3 b);
// Rotates `from` towards `to` by at most `maxDegrees`; never overshoots.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
// Rotation whose forward (+z) looks along `forward` with its up as close to `up` as
// possible; identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vectors::Up);
// Normalized linear interpolation along the shorter arc, t clamped to 0 … 1.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
// Spherical interpolation along the shorter arc, t clamped to 0 … 1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Inline: every direction a transform reports goes through it.
inline Vector3 Rotate(Quaternion rotation, Vector3 vector) { return rotation * vector; }
// The vector scaled to length 1; zero for a zero vector, which has no direction.
Vector3 Normalize(Vector3 vector);

// b when |b − a| ≤ maxDelta, else a moved by maxDelta towards b.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Linear interpolation with t clamped to 0 … 1.
float Lerp(float a, float b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
// The vectors as directions and lengths: the direction turns at a constant angular
// speed and the length changes linearly, t clamped to 0 … 1; a zero vector at either
// end gives the linear blend.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
float Clamp(float value, float min, float max);
float Clamp01(float value);
// Critically damped follow of `target`, keeping its velocity in `velocity`; reaches
// the target in about `smoothTime` seconds and, starting from rest, never overshoots
// it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float deltaTime);
// As SmoothDamp, for angles in degrees along the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime);
// Shortest signed difference target − current in degrees, −180 … 180.
float DeltaAngle(float current, float target);
// t wrapped into 0 … length.
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4).
int RoundToInt(float value);
float Sign(float value);  // 1 for value ≥ 0, else −1

}  // namespace velkor::platform
