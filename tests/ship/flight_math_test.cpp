/*
 * Checks the flight formulas as plain functions of their arguments, with no engine, scene or ship.
 * Most tests run a table of inputs chosen on both sides of a limit, and failures print the input
 * so the row can be found.
 */
#include "ship/flight_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velkor::flight {
namespace {

// The target is minus the percentage times 100 over the forward speed: 20 % at 400 gives -2000 ÷
// 400 = -5. At zero speed the division yields minus infinity, which callers must be able to take.
TEST(FlightMathSlideBrake, TargetFallsWithThePercentageOverTheForwardSpeed) {
  const struct {
    int percentage;
    float forward;
    float target;
  } cases[] = {{20, 100.0f, -20.0f}, {20, 200.0f, -10.0f}, {20, 400.0f, -5.0f},
               {50, 100.0f, -50.0f}, {0, 100.0f, 0.0f},    {20, 0.0f, -std::numeric_limits<float>::infinity()}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(SlideBrakeTarget(c.percentage, c.forward), c.target) << c.percentage << " % at " << c.forward;
  }
}

// A brake moving towards an infinite target still moves by its step, not to infinity.
TEST(FlightMathSlideBrake, AnInfiniteTargetIsApproachedByTheStep) {
  EXPECT_FLOAT_EQ(platform::MoveTowards(-3.0f, SlideBrakeTarget(20, 0.0f), 10.0f * 0.02f), -3.2f);
}

// With these arguments the factor rises as 0.2 + 3 × rotation ÷ 180, so 30° gives 0.7 and 48°
// reaches the cap of 1. Past 180° it is 2 × (360 - rotation) ÷ 180, also capped: 270° still gives
// 1, 315° gives 0.5.
TEST(FlightMathRoll, SpeedFactorRisesOverTheFirstHalfTurnAndFallsOverTheSecond) {
  const struct {
    float rotation;
    float factor;
  } cases[] = {{0.0f, 0.2f},   {30.0f, 0.7f},   {48.0f, 1.0f},  {90.0f, 1.0f},  {179.0f, 1.0f},
               {180.0f, 1.0f}, {270.0f, 1.0f}, {315.0f, 0.5f}, {351.0f, 0.1f}, {360.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(RollSpeedFactor(c.rotation, 0.2f, 3.0f, 2.0f), c.factor, 1e-5f) << c.rotation;
  }
}

// The limit scales with the time step: 0.02 s allows 2, so -5 is cut to -2, while 0.1 s allows 10
// and -5 passes whole.
TEST(FlightMathFall, OneStepMovesByTheOffsetUpToAHundredPerSecond) {
  const struct {
    float offset;
    float dt;
    float step;
  } cases[] = {{-0.1f, 0.02f, -0.1f}, {-1.9f, 0.02f, -1.9f}, {-5.0f, 0.02f, -2.0f},
               {-20.0f, 0.02f, -2.0f}, {0.2f, 0.02f, 0.2f},  {-5.0f, 0.1f, -5.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(FallStep(c.offset, c.dt), c.step) << c.offset << " in " << c.dt << " s";
  }
}

// A value above 5 is multiplied by 1 - 0.02, so 5.1 becomes 4.998, and the next call would then
// return 0. Exactly 5 already drops to 0, as do negative values.
TEST(FlightMathBoost, EasesOffByTheFactorAboveTheFloorAndDropsToZeroAtIt) {
  const struct {
    float value;
    float eased;
  } cases[] = {{39.0f, 38.22f}, {5.1f, 4.998f}, {5.0f, 0.0f}, {4.9f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseOffBoost(c.value, 0.02f), c.eased, 1e-4f) << c.value;
  }
}

// The step is 15, so 485 lands exactly on 500 and 490 is cut to it. A speed already above the cap
// is brought down: 520 becomes 500.
TEST(FlightMathSpeedSteps, TheForwardStepUpStopsAtTheCap) {
  const struct {
    float forward;
    float maxSpeed;
    float raised;
  } cases[] = {{100.0f, 500.0f, 115.0f}, {490.0f, 500.0f, 500.0f}, {500.0f, 500.0f, 500.0f},
               {485.0f, 500.0f, 500.0f}, {520.0f, 500.0f, 500.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(RaisedForwardForce(c.forward, c.maxSpeed), c.raised) << c.forward;
  }
}

// Over one half period at 0.02 s steps the offsets add up to about 2 ÷ π × 50 × height.
TEST(FlightMathIdleBob, OffsetsFollowTheSineOfThePhysicsClock) {
  EXPECT_NEAR(IdleBobOffset(0.5, 1.0f, 2.0f), 2.0f, 1e-6f);
  EXPECT_NEAR(IdleBobOffset(1.5, 1.0f, 2.0f), -2.0f, 1e-5f);
  EXPECT_NEAR(IdleBobOffset(0.25, 2.0f, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(IdleBobOffset(1.0, 1.0f, 2.0f), 0.0f, 1e-6f);
  float rise = 0.0f;
  for (int step = 1; step <= 50; ++step) rise += IdleBobOffset(step * 0.02, 1.0f, 2.0f);
  EXPECT_NEAR(rise, 2.0f / std::numbers::pi_v<float> * 50.0f * 2.0f, 0.05f);
}

TEST(FlightMathFlash, FadesEveryChannelTowardsClear) {
  const platform::Color faded = FadeToClear({1.0f, 0.5f, 0.0f, 0.8f}, 0.04f);
  EXPECT_FLOAT_EQ(faded.r, 0.96f);
  EXPECT_FLOAT_EQ(faded.g, 0.48f);
  EXPECT_FLOAT_EQ(faded.b, 0.0f);
  EXPECT_FLOAT_EQ(faded.a, 0.768f);
  // An amount above 1 is held at 1, so the channels stop at 0 instead of turning negative.
  EXPECT_EQ(FadeToClear({1.0f, 1.0f, 1.0f, 1.0f}, 3.0f), (platform::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace velkor::flight
