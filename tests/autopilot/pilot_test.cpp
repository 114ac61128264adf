#include "autopilot/pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "maps/road/road_survey.h"
#include "maps/road/track_data.h"

namespace velkor::testing {
namespace {

// The straight test road: along +z, 1000 long, 20 wide, a gap from 400 to 450.
RoadSurvey StraightRoad() { return RoadSurvey(LoadTrackData(VELKOR_TEST_DATA_DIR "/physics/content/tracks/Straight.json")); }

// A straight 40 wide along +z.
RoadSurvey WideRoad() {
  TrackData track;
  track.points = {{{0, 50, 0}, 40.0f}, {{0, 50, 1000}, 40.0f}};
  return RoadSurvey(track);
}

// 100 straight along +z, then a right-hand half circle of radius 100.
RoadSurvey TightBend() {
  TrackData track;
  track.points = {{{0, 50, 0}, 24.0f}};
  for (int step = 0; step <= 18; ++step) {
    const float angle = glm::radians(10.0f * static_cast<float>(step));
    track.points.push_back({{100.0f - 100.0f * std::cos(angle), 50.0f, 100.0f + 100.0f * std::sin(angle)}, 24.0f});
  }
  return RoadSurvey(track);
}

// A ship flying at 150 at `distance` along the road, `offset` to the right of its
// centre, its nose and travel `heading` degrees right of the road's heading.
ShipState ShipAt(const RoadSurvey& road, float distance, float offset, float heading = 0.0f) {
  ShipState ship;
  const RoadFrame frame = road.At(distance);
  ship.position = frame.At(offset, 9.0f);
  ship.heading = ship.travel = HeadingOf(frame.forward) + heading;
  ship.speed = 150.0f;
  ship.turnRate = 40.0f;
  ship.driftTurnRate = 70.0f;
  return ship;
}

PadButtons Held(bool left, bool right, bool superTurn = false) {
  PadButtons buttons;
  buttons.left = left;
  buttons.right = right;
  buttons.superTurn = superTurn;
  return buttons;
}

// Steering on a straight: nothing held on the line, the button back towards it when
// off it, both sides swapped while a direction changer inverts the pad, the super
// turn for a large correction, and a roll while airborne or over a gap.
TEST(PilotTest, SteersBackToTheLineWithThePadsButtons) {
  const RoadSurvey road = StraightRoad();
  struct Case {
    std::string what;
    ShipState ship;
    PadButtons expected;
  };
  std::vector<Case> cases = {
      {"on the line", ShipAt(road, 200, 0), Held(false, false)},
      {"right of it", ShipAt(road, 200, 1), Held(true, false)},
      {"left of it", ShipAt(road, 200, -1), Held(false, true)},
      {"far right of it", ShipAt(road, 200, 5), Held(true, false, true)},
      {"heading far right", ShipAt(road, 200, 0, 30), Held(true, false, true)},
      {"heading far left", ShipAt(road, 200, 0, -30), Held(false, true, true)},
  };
  Case inverted{"right of it, inverted", ShipAt(road, 200, 1), Held(false, true)};
  inverted.ship.inverted = true;
  cases.push_back(inverted);
  Case airborne{"airborne", ShipAt(road, 200, 0), Held(false, false)};
  airborne.ship.airborne = true;
  airborne.expected.roll = true;
  cases.push_back(airborne);
  Case gap{"over the gap", ShipAt(road, 420, 0), Held(false, false)};
  gap.expected.roll = true;
  cases.push_back(gap);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pilot pilot;
    EXPECT_EQ(pilot.Decide(road, c.ship, {}), c.expected);
    EXPECT_NEAR(pilot.distance(), c.ship.position.z, 0.1f);
  }
}

// Each mode presses only its buttons: steering far off the line, the full robot adds
// the super turn where the others hold the arrow alone; in a bend too tight for the
// normal turn the full and drift robots drift and the basic one does not; airborne
// only the full robot rolls.
TEST(PilotTest, EachModePressesOnlyItsButtons) {
  const RoadSurvey straight = StraightRoad();
  const RoadSurvey bend = TightBend();
  ShipState airborne = ShipAt(straight, 200, 0);
  airborne.airborne = true;
  struct Case {
    AutopilotMode mode;
    bool superTurn;
    bool drift;
    bool roll;
  };
  const Case cases[] = {{AutopilotMode::Full, true, true, true},
                        {AutopilotMode::Drift, false, true, false},
                        {AutopilotMode::Basic, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Pilot offLine(c.mode);
    EXPECT_EQ(offLine.Decide(straight, ShipAt(straight, 200, 5), {}), Held(true, false, c.superTurn));
    Pilot inBend(c.mode);
    EXPECT_EQ(inBend.Decide(bend, ShipAt(bend, 60, 0), {}).drift, c.drift);
    Pilot flying(c.mode);
    EXPECT_EQ(flying.Decide(straight, airborne, {}).roll, c.roll);
  }
}

// Wanting at least the most its buttons give, the robot keeps holding them once the
// steering has got there (letting go would only lose steering): the arrow at the
// pad's 0.3, and the arrow and the super turn at 0.75.
TEST(PilotTest, AtTheMostSteeringTheButtonsStayHeld) {
  const RoadSurvey road = StraightRoad();
  ShipState basic = ShipAt(road, 200, 0, 30);
  basic.steering = -0.3f;
  EXPECT_EQ(Pilot(AutopilotMode::Basic).Decide(road, basic, {}), Held(true, false));
  ShipState full = ShipAt(road, 200, 0, 30);
  full.steering = -0.75f;
  EXPECT_EQ(Pilot(AutopilotMode::Full).Decide(road, full, {}), Held(true, false, true));
}

// A bend sharper than the full normal turn takes (150 on a radius of 100 needs 86° a
// second, the normal turn gives 30) is drifted through, and in the drift a steering
// button is held in every frame: steering that settles at zero lets the travel all
// but stop following the nose.
TEST(PilotTest, DriftsThroughATightBendWithoutLettingGoOfTheSteering) {
  const RoadSurvey road = TightBend();
  Pilot pilot;
  ShipState ship = ShipAt(road, 60, 0);
  for (float steering : {0.0f, 0.3f, 0.75f}) {
    ship.steering = steering;
    const PadButtons buttons = pilot.Decide(road, ship, {});
    EXPECT_TRUE(buttons.drift) << steering;
    EXPECT_TRUE(buttons.left || buttons.right) << steering;
  }
  EXPECT_TRUE(pilot.drifting());
  Pilot onStraight;
  EXPECT_FALSE(onStraight.Decide(StraightRoad(), ShipAt(StraightRoad(), 200, 0), {}).drift);
}

// The line runs through the coins ahead and around the hazards: a hazard on it moves it
// to clear the hazard by 6.5 on either side, two hazards abreast on a narrow road leave
// it between them, and a hazard wins over a coin beside it.
TEST(PilotTest, TheLineRunsThroughCoinsAndAroundHazards) {
  using Kind = Sighting::Kind;
  struct Case {
    std::string what;
    RoadSurvey road;
    std::vector<Sighting> ahead;
    float line;
    bool eitherSide = false;
  };
  const Case cases[] = {
      {"nothing", WideRoad(), {}, 0},
      {"a run of coins to the right", WideRoad(), {{Kind::Coin, 290, 5}, {Kind::Coin, 302, 5}, {Kind::Coin, 314, 5}}, 5},
      {"a coin too near to turn to", WideRoad(), {{Kind::Coin, 220, 8}}, 0},
      {"a hazard on the line", WideRoad(), {{Kind::Hazard, 300, 0}}, 6.5f, true},
      {"hazards abreast on a narrow road", StraightRoad(), {{Kind::Hazard, 300, -5}, {Kind::Hazard, 300, 5}}, 0},
      {"a hazard on the coins", WideRoad(), {{Kind::Coin, 290, 4}, {Kind::Hazard, 300, 4}}, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pilot pilot;
    pilot.Decide(c.road, ShipAt(c.road, 200, 0), c.ahead);
    EXPECT_NEAR(c.eitherSide ? std::abs(pilot.line()) : pilot.line(), c.line, 1e-3f);
  }
}

}  // namespace
}  // namespace velkor::testing
