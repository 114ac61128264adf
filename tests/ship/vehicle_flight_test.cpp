#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/image.h"
#include "ship/flight_math.h"
#include "ship/ship_fixture.h"

namespace velkor::testing {
namespace {

using platform::Vector3;

// Signed degrees of an angle read back in 0 … 360.
float Signed(float degrees) { return platform::DeltaAngle(0.0f, degrees); }

// One step over a flat road at height 0, starting with the hover ray point (the ship's
// origin) `above` the road: the cast of 10 finds the road and puts the point 9 above
// it, or misses and the ship starts to fall by 0.1 (the fall's construction default
// of 5 per second).
TEST_F(ShipTest, HoverPutsTheRayPoint9AboveTheRoadWithinTheCastAndFallsBeyondIt) {
  const struct {
    float above;
    float after;
    bool grounded;
  } cases[] = {{9.0f, 9.0f, true}, {5.0f, 9.0f, true}, {1.0f, 9.0f, true}, {9.9f, 9.0f, true},
               {10.5f, 10.4f, false}, {14.0f, 13.9f, false}};
  AddFlatRoad(0.0f);
  float x = -18.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    Vehicle& ship = FlyingShip({x, c.above, 0.0f}, 100.0f);
    ship.speedToMaxFall = 5.0f;
    x += 7.0f;
    Steps();
    EXPECT_NEAR(Height(ship), c.after, 1e-4f);
    EXPECT_EQ(ship.isOnGround, c.grounded);
    EXPECT_FLOAT_EQ(ship.resetTime, c.grounded ? 0.0f : 0.1f);
  }
}

// No road below: the fall offset moves towards −20 at 5 per second (the construction
// default), the ship moves by it each step but by at most 2 (100 per second), and the
// nose pitches down to 40°. (Without forward speed, as the travel follows the pitch
// and would dive; no bobbing.)
TEST_F(ShipTest, AirborneTheFallGrowsAtFivePerSecondAndThePitchStopsAtForty) {
  Vehicle& ship = FlyingShip({0.0f, 2000.0f, 0.0f}, 0.0f);
  ship.speedToMaxFall = 5.0f;
  ship.ForwardForce = 0.0f;
  ship.floatHeight = 0.0f;
  float pitch = 0.0f;
  for (int step = 1; step <= 250; ++step) {
    const float before = Height(ship);
    Steps();
    const float fall = std::max(-0.1f * static_cast<float>(step), -20.0f);
    ASSERT_NEAR(ship.currentFall, fall, 1e-3f) << "step " << step;
    ASSERT_NEAR(Height(ship) - before, std::max(fall, -2.0f), 2e-3f) << "step " << step;
    ASSERT_FLOAT_EQ(ship.resetTime, 0.1f);
    ASSERT_FALSE(ship.isOnGround);
    ASSERT_GE(ship.currXFall, pitch) << "step " << step;
    ASSERT_LE(ship.currXFall, 40.0f) << "step " << step;
    pitch = ship.currXFall;
  }
  EXPECT_FLOAT_EQ(ship.currXFall, 40.0f);
  EXPECT_NEAR(Signed(ship.transform().eulerAngles().x), 40.0f, 1e-3f);
}

// A fall onto a road: camera 0 in every airborne step, camera 2 in the first grounded
// step after a fall offset above 2, then no request for the rest of the landing
// window (0.1 s: that step and four more), then camera 0 in every step again.
TEST_F(ShipTest, AHardLandingAsksForTheTouchDownCameraOnceAndThenWaitsOutTheWindow) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 60.0f, 0.0f}, 50.0f);
  ship.speedToMaxFall = 5.0f;
  const CameraController& cameras = FilmedBy(ship);
  int airborne = 0;
  std::vector<int> falling;
  std::vector<int> landing;
  while (true) {
    ASSERT_LT(++airborne, 100);
    const std::vector<int> asked = StepsAsking(cameras);
    if (ship.isOnGround) {
      landing = asked;
      break;
    }
    falling.insert(falling.end(), asked.begin(), asked.end());
  }
  EXPECT_EQ(falling, std::vector<int>(static_cast<std::size_t>(airborne - 1), 0));
  EXPECT_GT(airborne, 21);  // the fall offset has passed 2
  EXPECT_EQ(landing, std::vector<int>{2});
  EXPECT_TRUE(StepsAsking(cameras, 4).empty());
  EXPECT_EQ(StepsAsking(cameras, 10), std::vector<int>(10, 0));
}

// A soft landing (fall offset of 2 or less) asks for no touch-down camera; a boost
// keeps the hover from asking for camera 0.
TEST_F(ShipTest, ASoftLandingAndABoostAskForNoCameraChange) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 12.0f, 0.0f}, 50.0f);
  const CameraController& cameras = FilmedBy(ship);
  std::vector<int> asked;
  for (int step = 0; !ship.isOnGround; ++step) {
    ASSERT_LT(step, 100);
    const std::vector<int> more = StepsAsking(cameras);
    asked.insert(asked.end(), more.begin(), more.end());
  }
  const std::vector<int> grounded = StepsAsking(cameras, 10);
  asked.insert(asked.end(), grounded.begin(), grounded.end());
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 2), 0);
  ship.isBoosting = true;
  EXPECT_TRUE(StepsAsking(cameras, 10).empty());
}

// The death height: at or below −20 with movement enabled the ship dies once (the
// steering is cleared only then) and the cameras stop following in every such step,
// keeping their look-at target. With dying disabled it falls on. (The hover is off
// where the height must stay exact.)
TEST_F(ShipTest, AtOrBelowMinusTwentyTheShipDiesOnceAndTheCamerasStopFollowing) {
  const struct {
    float height;
    bool disableDying;
    bool dead;
  } cases[] = {{-19.99f, false, false}, {-20.0f, false, true}, {-20.5f, false, true}, {-20.0f, true, false}};
  float x = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << (c.disableDying ? " dying disabled" : ""));
    Vehicle& ship = FlyingShip({x, c.height, 0.0f}, 0.0f);
    x += 20.0f;
    ship.ForwardForce = 0.0f;
    ship.floatHeight = 0.0f;
    ship.disableDying = c.disableDying;
    ship.disableHover = !c.disableDying;
    CameraController& cameras = FilmedBy(ship);
    for (int step = 0; step < 3; ++step) {
      cameras.SetCameraTargets(&ship.transform(), &ship.transform());
      ship.horizontalInput = 0.5f;
      Steps();
      EXPECT_EQ(ship.playerDead, c.dead);
      EXPECT_FLOAT_EQ(ship.horizontalInput, c.dead && step == 0 ? 0.0f : 0.5f);
      EXPECT_EQ(static_cast<bool>(cameras.cameras[0]->follow), Height(ship) > -20.0f);
      EXPECT_EQ(cameras.cameras[0]->lookAt.Get(), &ship.gameObject());
    }
    if (c.disableDying) { EXPECT_LT(Height(ship), c.height - 0.2f); }
  }
}

// A ship falling off the end of a road dies below −20 and, held back as the run does,
// falls along its own down axis at 100 per second to −2000, clearing the flash.
TEST_F(ShipTest, ADeadShipFallsAtAHundredPerSecondToMinusTwoThousand) {
  AddRoad({{.position = {0.0f, 0.0f, -100.0f}}, {.position = {0.0f, 0.0f, 40.0f}}});
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  int steps = 0;
  while (!ship.playerDead) {
    Steps();
    ASSERT_LT(++steps, 200);
  }
  EXPECT_LE(Height(ship), flight::kDeathHeight);
  ship.movementDisabled = true;
  platform::Image& flash = platform::GameObject::Create("Flash").AddComponent<platform::Image>();
  ship.flashImage = &flash;

  // Pitched 30° nose down, its down axis drops 1.732 and runs 1 back per 2 units.
  const Vector3 start{0.0f, -1990.0f, 200.0f};
  ship.transform().SetPosition(start);
  ship.transform().SetRotation(platform::Euler({30.0f, 0.0f, 0.0f}));
  const Vector3 down = -ship.transform().up();
  for (int step = 1; step <= 6; ++step) {
    Steps();
    EXPECT_NEAR(glm::distance(ship.transform().position(), start + down * (2.0f * static_cast<float>(step))), 0.0f,
                1e-3f);
  }
  EXPECT_NEAR(Height(ship), -2000.39f, 0.01f);
  EXPECT_EQ(flash.color, (platform::Color{0.0f, 0.0f, 0.0f, 0.0f}));
  const Vector3 resting = ship.transform().position();
  Steps(10);
  EXPECT_EQ(ship.transform().position(), resting);
}

// After the finish at forward speed 3 the next steps run in full at 2, 1 and 0; from
// then on the step ends at once and the ship stands still.
TEST_F(ShipTest, AfterTheFinishTheShipCoastsOneUnitPerStepToAStandstill) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 3.0f);
  ship.ForwardForce = 100.0f;
  ship.playerWin = true;
  for (const float speed : {2.0f, 1.0f, 0.0f}) {
    const float z = ship.transform().position().z;
    Steps();
    EXPECT_FLOAT_EQ(ship.currentForwardForce, speed);
    EXPECT_NEAR(ship.transform().position().z - z, speed * kStep, 1e-4f);
  }
  const Vector3 stopped = ship.transform().position();
  ship.horizontalInput = 1.0f;
  Steps(20);
  EXPECT_EQ(ship.transform().position(), stopped);
  EXPECT_FLOAT_EQ(ship.currentForwardForce, 0.0f);
  EXPECT_NEAR(Signed(ship.transform().eulerAngles().y), 0.0f, 1e-4f);
}

// Idle (movement disabled, no forward speed) the ship only bobs: each step adds
// sin(physics clock × π × floatSpeed) × floatHeight, the hover does not run, and
// steering, drift and boost requests do nothing.
TEST_F(ShipTest, AnIdleShipBobsAndIgnoresItsControls) {
  AddFlatRoad(0.0f);
  Vehicle& ship = Ship({0.0f, 20.0f, 0.0f});
  ship.movementDisabled = true;
  ship.floatHeight = 2.0f;
  ship.horizontalInput = 1.0f;
  ship.driftInput = true;
  ship.boostInput = true;
  float height = 20.0f;
  for (int step = 0; step < 60; ++step) {
    Steps();
    height += flight::IdleBobOffset(platform::Time::FixedTime(), 1.0f, 2.0f);
    ASSERT_NEAR(Height(ship), height, 1e-3f) << "step " << step;
  }
  EXPECT_GT(std::abs(height - 20.0f), 10.0f);
  EXPECT_NEAR(ship.transform().position().z, 0.0f, 1e-6f);
  EXPECT_EQ(ship.transform().rotation(), platform::QuaternionIdentity);
  EXPECT_FLOAT_EQ(ship.slideBrake, 0.0f);
  EXPECT_FALSE(ship.isBoosting);
  EXPECT_TRUE(ship.boostInput);
}

// Full steering turns the nose right by (turn rate − boost drag) degrees per second
// and banks the body by −35°; while the drag exceeds the turn rate (the construction
// default 50 of a fresh ship) steering turns it the other way.
TEST_F(ShipTest, SteeringTurnsByTheTurnRateLessTheBoostDragAndBanksTheBody) {
  const struct {
    float steering;
    float drag;
    float yawPerStep;
  } cases[] = {{1.0f, 0.0f, 0.8f}, {-1.0f, 0.0f, -0.8f}, {1.0f, 50.0f, -0.2f}, {0.5f, 20.0f, 0.2f}};
  AddFlatRoad(0.0f);
  float x = -15.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.steering << " with drag " << c.drag);
    Vehicle& ship = FlyingShip({x, 9.0f, 0.0f}, 100.0f);
    x += 10.0f;
    ship.NormalYawForce = ship.CurrentNormalYawForce = ship.YawForce = 40.0f;
    ship.boostRotationDrag = c.drag;
    ship.horizontalInput = c.steering;
    Steps();
    EXPECT_NEAR(Signed(ship.transform().eulerAngles().y), c.yawPerStep, 1e-3f);
    Steps(20);
    EXPECT_NEAR(Signed(ship.body->transform().localEulerAngles().z), -35.0f * c.steering, 0.01f);
  }
}

// Drifting without steering the catch-up rate is 0.5 at once; released it climbs
// back to 10 at 2 per second. At forward speed 100 the brake moves towards −20 at 10
// per second and afterwards back to 0 at 50 per second, and the flaps follow.
TEST_F(ShipTest, DriftSetsTheCatchUpRateAndRunsTheBrake) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  ship.TEST_CurrentDamp = 10.0f;
  ship.driftInput = true;
  const struct {
    int steps;
    float damp;
    float brake;
    float flaps;
  } drifting[] = {{1, 0.5f, -0.2f, -2.0f}, {49, 0.5f, -10.0f, -50.0f}, {50, 0.5f, -20.0f, -50.0f},
                  {50, 0.5f, -20.0f, -50.0f}};
  for (const auto& at : drifting) {
    Steps(at.steps);
    EXPECT_FLOAT_EQ(ship.TEST_CurrentDamp, at.damp);
    EXPECT_NEAR(ship.slideBrake, at.brake, 1e-3f);
    EXPECT_NEAR(ship.slideVisualBrakeXRot, at.flaps, 1e-3f);
    EXPECT_FLOAT_EQ(ship.YawForce, ship.CurrentSlideYawForce);
  }
  ship.driftInput = false;
  const struct {
    int steps;
    float damp;
    float brake;
  } released[] = {{10, 0.9f, -10.0f}, {10, 1.3f, 0.0f}, {80, 4.5f, 0.0f}, {140, 10.0f, 0.0f}};
  for (const auto& at : released) {
    Steps(at.steps);
    EXPECT_NEAR(ship.TEST_CurrentDamp, at.damp, 1e-3f);
    EXPECT_NEAR(ship.slideBrake, at.brake, 1e-3f);
    EXPECT_FLOAT_EQ(ship.YawForce, ship.CurrentNormalYawForce);
  }
  EXPECT_FLOAT_EQ(ship.slideVisualBrakeXRot, 0.0f);
}

// The direction of travel lags behind the heading: drifting through a turn the slide
// angle grows and the ship keeps moving along the lagging marker.
TEST_F(ShipTest, DriftingThroughATurnTheShipSlidesAlongItsLaggingDirection) {
  AddFlatRoad(0.0f);
  Vehicle& ship = FlyingShip({0.0f, 9.0f, 0.0f}, 100.0f);
  ship.SlideYawForce = ship.CurrentSlideYawForce = 70.0f;
  ship.driftInput = true;
  ship.horizontalInput = 1.0f;
  Steps(40);
  const float slide = platform::Angle(ship.directionRotation, ship.transform().rotation());
  EXPECT_GT(slide, 20.0f);
  const Vector3 from = ship.transform().position();
  Steps();
  const Vector3 moved = platform::Normalize(ship.transform().position() - from);
  EXPECT_NEAR(platform::Angle(moved, ship.TEST_Direction->transform().forward()), 0.0f, 0.5f);
  EXPECT_GT(platform::Angle(moved, ship.transform().forward()), 15.0f);
  EXPECT_NEAR(glm::distance(ship.TEST_Direction->transform().position(), ship.transform().position()), 5.0f, 1e-3f);
}

// A heading exactly 50° (as the maths measures it) from the direction of travel
// starts and stops no slide score; above 50 one starts at once, below 50 it stops.
TEST_F(ShipTest, ASlideAngleOfExactlyFiftyLeavesTheSlideScoreAsItIs) {
  float yaw = 50.0f;
  while (platform::Angle(platform::Euler({0.0f, yaw, 0.0f}), platform::QuaternionIdentity) < 50.0f) {
    yaw = std::nextafter(yaw, 90.0f);
  }
  while (platform::Angle(platform::Euler({0.0f, yaw, 0.0f}), platform::QuaternionIdentity) > 50.0f) {
    yaw = std::nextafter(yaw, 0.0f);
  }
  const platform::Quaternion fifty = platform::Euler({0.0f, yaw, 0.0f});
  ASSERT_EQ(platform::Angle(fifty, platform::QuaternionIdentity), 50.0f);
  const struct {
    platform::Quaternion direction;
    bool runningBefore;
    bool runningAfter;
  } cases[] = {{fifty, true, true},
               {fifty, false, false},
               {platform::Euler({0.0f, 51.0f, 0.0f}), false, true},
               {platform::Euler({0.0f, 49.0f, 0.0f}), true, false}};
  AddFlatRoad(0.0f);
  float x = -15.0f;
  for (const auto& c : cases) {
    Vehicle& ship = FlyingShip({x, 9.0f, 0.0f}, 0.0f);
    x += 10.0f;
    ship.ForwardForce = 0.0f;
    ship.directionRotation = c.direction;
    if (c.runningBefore) {
      ship.InvokeRepeating("SlideScore", 1.0f, 0.5f);
      ship.invokedSlideScore = true;
    }
    Steps();
    EXPECT_EQ(ship.invokedSlideScore, c.runningAfter);
    EXPECT_EQ(ship.IsInvoking("SlideScore"), c.runningAfter);
  }
}

// Over a road that climbs, crosses a gap and runs on lower: the ship holds its ray
// point 9 above the road, pitches its visual to the slope, flies the gap airborne
// and lands on the far side. A fresh ship's direction of travel starts as all zeros
// and settles onto the heading within the first second.
TEST_F(ShipTest, TheShipFollowsASlopeFliesAGapAndLandsBeyondIt) {
  const std::vector<TrackPoint> points{{.position = {0.0f, 0.0f, -100.0f}},
                                       {.position = {0.0f, 0.0f, 200.0f}},
                                       {.position = {0.0f, 30.0f, 500.0f}},
                                       {.position = {0.0f, 30.0f, 700.0f}},
                                       {.position = {0.0f, 28.0f, 1200.0f}}};
  const TrackGap gap{.distance = 1000.0f, .length = 30.0f};
  AddRoad(points, {gap});
  const CentreLine line(points);
  const float gapStart = line.At(gap.distance).position.z;
  const float gapEnd = line.At(gap.distance + gap.length).position.z;
  Vehicle& ship = Ship({0.0f, 9.0f, 0.0f});
  ship.ForwardForce = ship.currentForwardForce = 150.0f;
  Steps(50);
  EXPECT_LT(platform::Angle(ship.directionRotation, ship.transform().rotation()), 1.0f);

  bool crossedGap = false;
  float steepestPitch = 0.0f;
  while (ship.transform().position().z < 1150.0f) {
    Steps();
    const Vector3 at = ship.transform().position();
    ASSERT_GT(at.y, 0.0f) << "fell at z " << at.z;
    if (at.z > gapStart + 5.0f && at.z < gapEnd - 5.0f) {
      ASSERT_FALSE(ship.isOnGround) << "z " << at.z;
      crossedGap = true;
    } else if (at.z < gapStart - 5.0f || at.z > gapEnd + 30.0f) {
      ASSERT_TRUE(ship.isOnGround) << "z " << at.z;
      const auto below = platform::Physics::Raycast(at, {0.0f, -1.0f, 0.0f}, 20.0f);
      ASSERT_TRUE(below) << "z " << at.z;
      ASSERT_NEAR(below->distance, 9.0f, 0.6f) << "z " << at.z;
    }
    steepestPitch = std::min(steepestPitch, Signed(ship.hoverRotObject->transform().localEulerAngles().x));
  }
  EXPECT_TRUE(crossedGap);
  EXPECT_LT(steepestPitch, -3.0f);
  EXPECT_GT(steepestPitch, -12.0f);
  EXPECT_NEAR(ship.transform().position().x, 0.0f, 0.5f);
}

}  // namespace
}  // namespace velkor::testing
