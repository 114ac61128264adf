/*
 * Checks the platform's math functions against values worked out by hand, from rotations and
 * vectors to scalar helpers and smoothing. Most tests run a table of cases through one function,
 * with the failing case named in the message. Rotations go through ExpectSameRotation and
 * read-back angles through ExpectSameAngles, since one rotation has several valid representations.
 * Euler angles are in degrees as pitch, yaw, roll in x, y, z, and Euler itself builds many of the
 * expected rotations, so a fault there shows up in several tests.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace velkor::platform {
namespace {

constexpr float kTolerance = 1e-4f;
// Angles run up to 360, where neighbouring floats lie about 3e-5 apart, so they get ten times the
// room of kTolerance.
constexpr float kAngleTolerance = 1e-3f;

// q and −q are the same rotation.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // A negative dot product means the two have opposite signs; negating one lets the components be
  // compared one by one.
  const Quaternion aligned = glm::dot(actual, expected) < 0.0f ? -expected : expected;
  EXPECT_NEAR(actual.w, aligned.w, kTolerance);
  EXPECT_NEAR(actual.x, aligned.x, kTolerance);
  EXPECT_NEAR(actual.y, aligned.y, kTolerance);
  EXPECT_NEAR(actual.z, aligned.z, kTolerance);
}

void ExpectNearVector(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Each angle in 0 … 360 and equal to the expected one modulo 360.
void ExpectSameAngles(Vector3 actual, Vector3 expected) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(actual[i], 0.0f);
    EXPECT_LT(actual[i], 360.0f);
    // The wrapped difference is compared, so 359.9999 matches an expected 0 instead of being
    // almost 360 off.
    EXPECT_NEAR(DeltaAngle(actual[i], expected[i]), 0.0f, kAngleTolerance)
        << "component " << i << " is " << actual[i];
  }
}

// Angles given to Euler and the triple EulerAngles should return for that rotation, which may be a
// different triple.
struct EulerCase {
  Vector3 input;
  Vector3 readBack;
};

TEST(MathEuler, ReadsBackNormalisedAnglesOfTheSameRotation) {
  // Negative or large angles wrap, as −30 to 330 and 725 to 5. In gimbal lock the sign of the
  // pitch decides how roll joins yaw: at 90 it is subtracted, 30 − 20 = 10, and at −90 it is
  // added, 30 + 20 = 50.
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{0, 90, 0}, {0, 90, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 270, 0}, {0, 270, 0}},
      {{0, 0, 270}, {0, 0, 270}},
      {{45, 270, 180}, {45, 270, 180}},
      {{-30, -90, -45}, {330, 270, 315}},
      {{10, 370, 725}, {10, 10, 5}},
      // Pitch past 90 reads back as the equivalent triple with pitch in −90 … 90.
      {{180, 0, 0}, {0, 180, 180}},
      // Gimbal lock: yaw and roll share one axis, all of it is read into yaw.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.input.x << ", " << c.input.y
                                    << ", " << c.input.z << ")");
    const Quaternion rotation = Euler(c.input);
    const Vector3 angles = EulerAngles(rotation);
    ExpectSameAngles(angles, c.readBack);
    // The angles read back must also rebuild the rotation, which proves that a triple unlike its
    // input, such as 0, 180, 180 for 180, 0, 0, is equivalent.
    ExpectSameRotation(Euler(angles), rotation);
  }
}

struct RotationCase {
  Vector3 angles;
  Vector3 vector;
  Vector3 rotated;
};

TEST(MathEuler, RotatesBasisVectorsRollThenPitchThenYaw) {
  // Cases with two angles pin the order. For 90, 0, 90 the roll takes right to up and the pitch
  // then takes up to forward; with pitch first, right would stay put and end at up.
  const RotationCase cases[] = {
      {{0, 90, 0}, Vectors::Forward, Vectors::Right},
      {{0, 90, 0}, Vectors::Right, -Vectors::Forward},
      {{90, 0, 0}, Vectors::Forward, -Vectors::Up},
      {{90, 0, 0}, Vectors::Up, Vectors::Forward},
      {{0, 0, 90}, Vectors::Right, Vectors::Up},
      {{0, 0, 90}, Vectors::Up, -Vectors::Right},
      {{90, 0, 90}, Vectors::Right, Vectors::Forward},
      {{0, 90, 90}, Vectors::Right, Vectors::Up},
      {{90, 90, 0}, Vectors::Forward, -Vectors::Up},
      {{90, 90, 0}, Vectors::Up, Vectors::Right},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.angles.x << ", " << c.angles.y
                                    << ", " << c.angles.z << ")");
    ExpectNearVector(Rotate(Euler(c.angles), c.vector), c.rotated);
  }
}

TEST(MathAngleAxis, MatchesEulerAboutEachAxis) {
  ExpectSameRotation(AngleAxis(40, Vectors::Up), Euler({0, 40, 0}));
  // The axis need not have unit length, and a zero axis, which has no direction, gives the
  // identity.
  ExpectSameRotation(AngleAxis(40, {2, 0, 0}), Euler({40, 0, 0}));
  ExpectSameRotation(AngleAxis(40, Vectors::Zero), QuaternionIdentity);
}

struct LookCase {
  Vector3 forward;
  Vector3 up;
  Vector3 expectedAngles;
};

TEST(MathLookRotation, TurnsForwardOntoTheDirectionWithUpNearest) {
  // A positive pitch turns forward downwards, so looking up by 45 degrees is 315. The length of
  // forward does not matter, as 3, 0, 3 is plain yaw 45, and a zero forward gives the identity.
  const LookCase cases[] = {
      {{0, 0, 1}, Vectors::Up, {0, 0, 0}},
      {{0, 0, -1}, Vectors::Up, {0, 180, 0}},
      {{1, 0, 0}, Vectors::Up, {0, 90, 0}},
      {{-1, 0, 0}, Vectors::Up, {0, 270, 0}},
      {{3, 0, 3}, Vectors::Up, {0, 45, 0}},
      {{0, 1, 1}, Vectors::Up, {315, 0, 0}},
      {{0, 0, 1}, Vectors::Right, {0, 0, 270}},
      // Up along the forward line: the shortest turn from +z.
      {{0, 1, 0}, Vectors::Up, {270, 0, 0}},
      {{0, 0, 0}, Vectors::Up, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y
                                    << ", " << c.forward.z << ")");
    ExpectSameRotation(LookRotation(c.forward, c.up), Euler(c.expectedAngles));
  }
}

TEST(MathAngle, MeasuresTheShorterArcBetweenRotations) {
  const Quaternion quarterTurn = Euler({0, 90, 0});
  EXPECT_NEAR(Angle(QuaternionIdentity, quarterTurn), 90.0f, kAngleTolerance);
  // A yaw of 270 is 90 the other way round, so the result stays within 0 to 180.
  EXPECT_NEAR(Angle(QuaternionIdentity, Euler({0, 270, 0})), 90.0f, kAngleTolerance);
  EXPECT_NEAR(Angle(quarterTurn, -quarterTurn), 0.0f, kAngleTolerance);
  EXPECT_NEAR(Angle(QuaternionIdentity, Euler({180, 0, 0})), 180.0f, kAngleTolerance);
  // The zero quaternion is no rotation, yet it has a defined distance: its dot product with
  // anything is 0, and 2·acos(0) is 180 degrees. The test of closing from a zero quaternion starts
  // from this value.
  EXPECT_NEAR(Angle(Quaternion(0, 0, 0, 0), quarterTurn), 180.0f, kAngleTolerance);
}

TEST(MathAngle, MeasuresBetweenVectors) {
  EXPECT_NEAR(Angle(Vectors::Right, Vector3(0, 5, 0)), 90.0f, kAngleTolerance);
  EXPECT_NEAR(Angle(Vectors::Right, Vector3(-2, 0, 0)), 180.0f, kAngleTolerance);
  EXPECT_NEAR(Angle(Vectors::Right, Vector3(1, 1, 0)), 45.0f, kAngleTolerance);
  // A zero vector has no direction; the result is exactly 0, not the NaN that dividing by its
  // length would give.
  EXPECT_EQ(Angle(Vectors::Zero, Vectors::Right), 0.0f);
}

TEST(MathRotateTowards, StepsByAtMostTheLimitAndStopsAtTheTarget) {
  const Quaternion target = Euler({0, 90, 0});
  ExpectSameRotation(RotateTowards(QuaternionIdentity, target, 30), Euler({0, 30, 0}));
  ExpectSameRotation(RotateTowards(QuaternionIdentity, target, 120), target);
  // With no angle left to turn, the result must still be the target, not a division of zero by
  // zero.
  ExpectSameRotation(RotateTowards(target, target, 10), target);
}

// A zero quaternion closes on the target gradually, not in one step.
TEST(MathRotateTowards, ClosesFromAZeroQuaternionOverManySteps) {
  const Quaternion target = Euler({0, 30, 0});
  Quaternion current(0, 0, 0, 0);
  // Each step may turn a tenth of the angle still left, so the first is limited to 18 of the 180
  // degrees.
  current = RotateTowards(current, target, Angle(current, target) * 0.1f);
  const float afterOneStep = Angle(current, target);
  EXPECT_GT(afterOneStep, 100.0f);
  EXPECT_LT(afterOneStep, 180.0f);
  // Counting from 1 makes 60 steps with the one above. If each leaves nine tenths of the angle,
  // 180 × 0.9^60 is about 0.3 degrees, under the limit of 1.
  for (int step = 1; step < 60; ++step) {
    current = RotateTowards(current, target, Angle(current, target) * 0.1f);
  }
  EXPECT_LT(Angle(current, target), 1.0f);
}

using QuaternionBlend = Quaternion (*)(Quaternion, Quaternion, float);

struct BlendCase {
  const char* name;
  QuaternionBlend blend;
};

TEST(MathQuaternionBlend, HitsEndpointsMidpointAndTakesTheShorterArc) {
  // The function pointer type picks the quaternion overloads of Lerp and Slerp, which also exist
  // for other types.
  const BlendCase cases[] = {{"Lerp", &Lerp}, {"Slerp", &Slerp}};
  const Quaternion from = Euler({0, 10, 0});
  const Quaternion to = Euler({0, 100, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameRotation(c.blend(from, to, 0.0f), from);
    ExpectSameRotation(c.blend(from, to, 1.0f), to);
    // Halfway from 10 to 100 is 55. By symmetry both blends agree at the midpoint, so they can
    // share this expectation; at other factors between the ends they may differ.
    ExpectSameRotation(c.blend(from, to, 0.5f), Euler({0, 55, 0}));
    ExpectSameRotation(c.blend(from, to, -1.0f), from);
    ExpectSameRotation(c.blend(from, to, 2.0f), to);
    // The negated end is the same rotation, so the blend must still pass through 55 and not go the
    // long way round.
    ExpectSameRotation(c.blend(from, -to, 0.5f), Euler({0, 55, 0}));
  }
}

TEST(MathQuaternionBlend, SlerpMovesAtConstantAngularSpeed) {
  // A quarter of the 90 degrees is 22.5, a point where a normalised linear blend would be slightly
  // off.
  ExpectSameRotation(Slerp(QuaternionIdentity, Euler({0, 90, 0}), 0.25f),
                     Euler({0, 22.5f, 0}));
}

// Directions turn at a constant angular speed while lengths change linearly; zero
// vectors and opposite directions are handled.
TEST(MathVectorSlerp, TurnsTheDirectionAndBlendsTheLength) {
  struct Case {
    Vector3 from, to;
    float t;
    Vector3 expected;
  };
  const float half = std::sqrt(0.5f);
  // In the first case the length goes from 1 to 3, so it is 2 halfway, and the direction is at 45
  // degrees, giving 2 × √0.5 on both axes. From zero, only the length grows: a quarter of 4 is 1.
  // A factor of 2 is clamped to the end.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 3}, 0.5f, {2 * half, 0, 2 * half}},
      {{1, 0, 0}, {0, 0, 3}, 0.0f, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, 3}, 2.0f, {0, 0, 3}},
      {{2, 0, 0}, {4, 0, 0}, 0.25f, {2.5f, 0, 0}},
      {Vectors::Zero, {0, 4, 0}, 0.25f, {0, 1, 0}},
      {{1, 1, 1}, {0.5f, 1, 1}, 1.0f, {0.5f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNearVector(Slerp(c.from, c.to, c.t), c.expected);
  }
  // Opposite directions leave the plane of the turn open, so only the length and being at right
  // angles to x are checked.
  const Vector3 across = Slerp(Vector3(2, 0, 0), Vector3(-2, 0, 0), 0.5f);
  EXPECT_NEAR(glm::length(across), 2.0f, kTolerance);
  EXPECT_NEAR(across.x, 0.0f, kTolerance);
}

struct MoveCase {
  float current;
  float target;
  float maxDelta;
  float expected;
};

TEST(MathMoveTowards, MovesByAtMostTheLimit) {
  const MoveCase cases[] = {
      {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {0, 2, 2, 2}, {5, 5, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " towards " << c.target << " by " << c.maxDelta;
  }
  // The distance is 5, so a limit of 2.5 covers half of each component, and a limit of 10 stops at
  // the target.
  ExpectNearVector(MoveTowards(Vectors::Zero, {3, 4, 0}, 2.5f), {1.5f, 2, 0});
  ExpectNearVector(MoveTowards(Vectors::Zero, {3, 4, 0}, 10), {3, 4, 0});
}

TEST(MathNormalize, GivesUnitLengthOrZeroForNoDirection) {
  ExpectNearVector(Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
  ExpectNearVector(Normalize({0, -2, 0}), {0, -1, 0});
  // Zero has to come back as zero, since dividing by its length would give NaN.
  ExpectNearVector(Normalize(Vectors::Zero), Vectors::Zero);
}

TEST(MathLerp, ClampsTheFactor) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, 0.25f), 4.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, 3.0f), 10.0f);
  ExpectNearVector(Lerp(Vectors::Zero, {4, 8, -2}, 0.5f), {2, 4, -1});
  ExpectNearVector(Lerp(Vectors::Zero, {4, 8, -2}, 2.0f), {4, 8, -2});
}

// Two arguments and a result, shared by two tests: a and b are the start and end angle for
// DeltaAngle, the time and the length for PingPong.
struct ScalarCase {
  float a;
  float b;
  float expected;
};

TEST(MathDeltaAngle, GivesTheShortestSignedDifference) {
  // From 350 to 10 the plain difference −340 wraps to 20. Half a turn is always reported as 180,
  // never −180, even from 90 to −90.
  const ScalarCase cases[] = {
      {10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {-10, 10, 20},
      {0, 180, 180}, {0, 540, 180}, {720, 0, 0}, {90, -90, 180},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, kAngleTolerance)
        << "from " << c.a << " to " << c.b;
  }
}

TEST(MathPingPong, BouncesBetweenZeroAndLength) {
  // The pattern repeats after twice the length: with length 2, time 5.5 is 1.5 into the second
  // round and still rising, while 3 is on the way back at 1. Time −1 acts like 3.
  const ScalarCase cases[] = {
      {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5.5f, 2, 1.5f}, {-1, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(PingPong(c.a, c.b), c.expected, kTolerance) << "t " << c.a;
  }
}

TEST(MathRepeat, WrapsIntoZeroToLength) {
  EXPECT_NEAR(Repeat(725, 360), 5.0f, kTolerance);
  // Negative input wraps up from the top, where std::fmod would keep the sign and give −1.
  EXPECT_NEAR(Repeat(-1, 360), 359.0f, kTolerance);
  EXPECT_NEAR(Repeat(0.5f, 2), 0.5f, kTolerance);
}

TEST(MathRoundToInt, RoundsHalvesToEven) {
  // These halves are exact in a float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
  // where std::round would give 3 and 4.
  const std::pair<float, int> cases[] = {
      {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
      {2.4f, 2}, {2.6f, 3}, {-2.6f, -3},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(RoundToInt(value), expected) << value;
  }
}

TEST(MathSign, TreatsZeroAsPositive) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(3.0f), 1.0f);
  EXPECT_EQ(Sign(-0.5f), -1.0f);
}

// Settles from rest on the target within a few smoothing times, moving towards it
// monotonically, for small and large steps alike.
TEST(MathSmoothDamp, SettlesWithoutOvershoot) {
  const float smoothTime = 0.3f;
  for (const float deltaTime : {1.0f / 60.0f, 0.1f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "step " << deltaTime);
    float value = 0.0f;
    // Value and velocity start again from 0 for each step size, and the same velocity variable is
    // handed to each step of a run.
    float velocity = 0.0f;
    for (float time = 0.0f; time < 5.0f * smoothTime; time += deltaTime) {
      const float next = SmoothDamp(value, 10.0f, velocity, smoothTime, deltaTime);
      EXPECT_GE(next, value);
      EXPECT_LE(next, 10.0f);
      value = next;
    }
    EXPECT_NEAR(value, 10.0f, 0.05f);
  }
}

TEST(MathSmoothDamp, ZeroSmoothTimeStaysFinite) {
  float velocity = 0.0f;
  // A single step of 0.02 must all but reach the target, without a division by the zero smoothing
  // time.
  const float value = SmoothDamp(0.0f, 10.0f, velocity, 0.0f, 0.02f);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(std::isfinite(velocity));
  EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(MathSmoothDampAngle, TakesTheShortWayAcross360) {
  float angle = 350.0f;
  float velocity = 0.0f;
  const float first = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 0.02f);
  EXPECT_GT(first, angle);
  angle = first;
  for (int step = 1; step < 100; ++step) {
    angle = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 0.02f);
    // The angle is not wrapped on the way: going up from 350, it approaches 370, which is 10 a
    // turn later, and must not pass it. The final check therefore compares through DeltaAngle.
    EXPECT_LE(angle, 370.0f);
  }
  EXPECT_NEAR(DeltaAngle(angle, 10.0f), 0.0f, 0.05f);
}

}  // namespace
}  // namespace velkor::platform
