#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "ship/flight_math.h"
#include "ship/ship_fixture.h"

namespace velkor::testing {
namespace {

using platform::Color;

// A ship flying over a flat road with the boost flash image it would take from the
// controller, showing white.
class BoostTest : public ShipTest {
 protected:
  BoostTest() : ship_(Flying()) {
    flash_ = &platform::GameObject::Create("Flash").AddComponent<platform::Image>();
    ship_.flashImage = flash_;
    ship_.flashColor = kFlash;
  }

  static constexpr Color kFlash{1.0f, 0.9f, 0.5f, 0.6f};

  Vehicle& Flying() {
    AddFlatRoad(0.0f);
    return FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  }

  Vehicle& ship_;
  platform::Image* flash_ = nullptr;
};

// One pad: the boost starts in the next frame and runs 75 steps (1.5 s), raising the
// boost from 0 to about 39; then it falls by 2 % a step until it is 5 or less and
// drops to 0, about 2 s later. The flash image only fades.
TEST_F(BoostTest, APadBoostsForOneAndAHalfSecondsToAbout39ThenEasesOff) {
  ship_.OnBoost();
  Steps();
  EXPECT_TRUE(ship_.isBoosting);
  EXPECT_FALSE(ship_.boostInput);
  EXPECT_FLOAT_EQ(ship_.CurrentBoost, 0.0f);
  int boosting = 0;
  while (ship_.isBoosting) {
    Steps();
    ASSERT_LT(++boosting, 100);
    ASSERT_NE(flash_->color, kFlash);
  }
  EXPECT_EQ(boosting, 75);
  const float peak = 50.0f * (1.0f - std::pow(0.98f, 75.0f));
  EXPECT_NEAR(ship_.CurrentBoost, peak, 0.01f);
  EXPECT_NEAR(ship_.CurrentBoost, 39.0f, 0.1f);
  EXPECT_FLOAT_EQ(ship_.boostUpForce, 0.2f);
  int tail = 0;
  while (ship_.CurrentBoost > 0.0f) {
    Steps();
    ASSERT_LT(++tail, 200);
  }
  EXPECT_NEAR(tail, 102, 1);
  EXPECT_FLOAT_EQ(ship_.boostUpForce, 0.0f);
  EXPECT_LT(flash_->color.a, 0.01f);
}

// Two pads 1 s apart: the second request waits 0.5 s for the first boost to end, with
// the flash colour shown meanwhile, and starts the next boost in the first frame after
// it; the boost value carries on from where it was.
TEST_F(BoostTest, ASecondPadWaitsForTheRunningBoostWithTheFlashShown) {
  ship_.OnBoost();
  Steps();
  Steps(49);
  ship_.OnBoost();
  int waited = 0;
  while (ship_.isBoosting) {
    Steps();
    ++waited;
    ASSERT_TRUE(ship_.boostInput);
    ASSERT_EQ(flash_->color, kFlash);
    ASSERT_LT(waited, 100);
  }
  EXPECT_EQ(waited, 26);
  const float carried = ship_.CurrentBoost;
  EXPECT_GT(carried, 38.0f);
  Steps();
  EXPECT_TRUE(ship_.isBoosting);
  EXPECT_FALSE(ship_.boostInput);
  EXPECT_NEAR(ship_.CurrentBoost, carried * 0.98f, 1e-3f);
  EXPECT_LT(flash_->color.a, kFlash.a);
}

// While boosting the drift is suppressed (normal flight) and the turn-rate drag
// approaches 5; after the boost it eases to 0.
TEST_F(BoostTest, BoostingSuppressesTheDriftAndDragsTheTurnRateTowardsFive) {
  ship_.driftInput = true;
  ship_.OnBoost();
  Steps(60);
  EXPECT_FLOAT_EQ(ship_.slideBrake, 0.0f);
  EXPECT_FLOAT_EQ(ship_.YawForce, ship_.CurrentNormalYawForce);
  EXPECT_GT(ship_.boostRotationDrag, 0.0f);
  EXPECT_LT(ship_.boostRotationDrag, 5.0f);
  Steps(200);
  EXPECT_FALSE(ship_.isBoosting);
  EXPECT_FLOAT_EQ(ship_.boostRotationDrag, 0.0f);
}

// One roll: the first step turns nothing and restarts the counter at the level hull,
// then 3.2° a step rising to 16°, about 358.6° in all over 43 steps (0.86 s), then
// the hull is snapped level. Asking again every frame changes nothing until it ends.
TEST_F(BoostTest, ARollTurnsTheHullAbout358DegreesIn43StepsThenLevelsIt) {
  platform::Transform& hull = ship_.rollObject->transform();
  float turned = 0.0f;
  int steps = 0;
  ship_.StartRoll();
  while (ship_.rolling) {
    ship_.StartRoll();
    Steps();
    ++steps;
    turned += ship_.curRotate;
    if (steps == 1) { EXPECT_FLOAT_EQ(ship_.curRotate, 0.0f); }
    if (steps == 2) { EXPECT_NEAR(ship_.curRotate, 3.2f, 1e-4f); }
    if (steps == 10) { EXPECT_NEAR(ship_.curRotate, 16.0f, 1e-4f); }
    if (ship_.rolling) {
      EXPECT_NEAR(platform::DeltaAngle(0.0f, hull.localEulerAngles().z),
                  platform::DeltaAngle(0.0f, ship_.rotation), 1e-2f);
    }
    ASSERT_LT(steps, 100);
  }
  EXPECT_EQ(steps, 43);
  EXPECT_NEAR(ship_.rotation, 358.6f, 0.1f);
  EXPECT_EQ(hull.localRotation(), platform::QuaternionIdentity);
  EXPECT_FLOAT_EQ(ship_.timer, 0.0f);
  // The next roll's first step restarts the counter at the level hull.
  ship_.StartRoll();
  Steps();
  EXPECT_TRUE(ship_.rolling);
  EXPECT_LT(ship_.curRotate, 0.3f);
  EXPECT_FLOAT_EQ(ship_.rotation, ship_.curRotate);
}

// Speed steps at the cap: up from 490 gives 500 and turn rates 5 and 10 higher; the
// temporary step's way down 5 s later leaves 485 and the former turn rates. At 500 a
// step up keeps 500 while the turn rates still rise. The current force follows the
// target at 10 per second.
TEST_F(BoostTest, SpeedStepsAreCappedOnTheWayUpButNotOnTheWayDown) {
  ship_.maxSpeed = 500.0f;
  ship_.ForwardForce = 490.0f;
  ship_.NormalYawForce = 40.0f;
  ship_.SlideYawForce = 70.0f;
  ship_.IncreaseSpeed();
  ship_.Invoke("DecreaseSpped", 5.0f);
  EXPECT_FLOAT_EQ(ship_.ForwardForce, 500.0f);
  EXPECT_FLOAT_EQ(ship_.NormalYawForce, 45.0f);
  EXPECT_FLOAT_EQ(ship_.SlideYawForce, 80.0f);
  Steps(249);
  EXPECT_FLOAT_EQ(ship_.ForwardForce, 500.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(ship_.ForwardForce, 485.0f);
  EXPECT_FLOAT_EQ(ship_.NormalYawForce, 40.0f);
  EXPECT_FLOAT_EQ(ship_.SlideYawForce, 70.0f);
  EXPECT_NEAR(ship_.currentForwardForce, 150.2f, 0.01f);

  ship_.ForwardForce = 500.0f;
  for (int step = 1; step <= 3; ++step) {
    ship_.IncreaseSpeed();
    EXPECT_FLOAT_EQ(ship_.ForwardForce, 500.0f);
    EXPECT_FLOAT_EQ(ship_.NormalYawForce, 40.0f + 5.0f * static_cast<float>(step));
    EXPECT_FLOAT_EQ(ship_.SlideYawForce, 70.0f + 10.0f * static_cast<float>(step));
  }
}

// The run's reset: flags and forces back to the start, the visual part shown again
// after a fall's explosion hid it, boost, roll and slide kept, the start camera
// handing over 2 s later. The starting speeds are the track's.
TEST_F(BoostTest, RestartStateResetsTheRunAndHandsTheCameraOverTwoSecondsLater) {
  ship_.hoverRotObject->SetActive(false);
  ship_.playerDead = true;
  ship_.playerWin = true;
  ship_.currentFall = -4.0f;
  ship_.CurrentBoost = 20.0f;
  ship_.onStartingCamera = true;
  ship_.RestartState();
  ship_.SetStartingSpeeds(160.0f, 45.0f, 75.0f);
  EXPECT_TRUE(ship_.hoverRotObject->activeSelf());
  EXPECT_FALSE(ship_.playerDead);
  EXPECT_FALSE(ship_.playerWin);
  EXPECT_FLOAT_EQ(ship_.currentForwardForce, 0.0f);
  EXPECT_FLOAT_EQ(ship_.CurrentNormalYawForce, 0.0f);
  EXPECT_FLOAT_EQ(ship_.CurrentSlideYawForce, 0.0f);
  EXPECT_FLOAT_EQ(ship_.currentFall, 0.0f);
  EXPECT_FLOAT_EQ(ship_.CurrentBoost, 20.0f);
  EXPECT_FLOAT_EQ(ship_.ForwardForce, 160.0f);
  EXPECT_FLOAT_EQ(ship_.NormalYawForce, 45.0f);
  EXPECT_FLOAT_EQ(ship_.SlideYawForce, 75.0f);
  Steps(99);
  EXPECT_TRUE(ship_.onStartingCamera);
  Steps(2);
  EXPECT_FALSE(ship_.onStartingCamera);
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Info, "<color=red> reset normal camera</color>"));

  // Switched off within the 2 s, the ship loses its pending hand-over.
  ship_.onStartingCamera = true;
  ship_.RestartState();
  ship_.gameObject().SetActive(false);
  EXPECT_FALSE(ship_.IsInvoking("ResetToNormalCamera"));
}

}  // namespace
}  // namespace velkor::testing
