#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/math.h"
#include "platform/storage/temp_folder.h"
#include "ship/keyboard_pilot.h"
#include "ship/vehicle.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

// The Flight scene headless, its keyboard played from a timeline: the pilot
// releases a ship at the test track's start with the track's forces; D steers it
// right, B boosts it, R replaces it with a new one at the start.
class FlightSceneTest : public GameFixture {
 protected:
  void Play(const char* timeline) {
    std::ofstream(folder_.Path() / "input.json") << timeline;
    Start({.scene = "Flight", .inputFile = folder_.Path() / "input.json"});
  }
  Vehicle& Ship() {
    KeyboardPilot* pilot = Find<KeyboardPilot>();
    EXPECT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->ship);
    return *pilot->ship;
  }

  platform::TempFolder folder_;
};

TEST_F(FlightSceneTest, TheKeyboardSteersBoostsAndStartsAgain) {
  Play(R"({"entries": [
    {"time": 1.0, "keys": ["D"]},
    {"time": 1.5, "keys": []},
    {"time": 2.0, "keys": ["B"]},
    {"time": 2.1, "keys": []},
    {"time": 2.5, "keys": ["R"]},
    {"time": 2.6, "keys": []}]})");
  StepSeconds(0.9f);
  Vehicle& first = Ship();
  EXPECT_FALSE(first.movementDisabled);
  EXPECT_FLOAT_EQ(first.ForwardForce, 150.0f);
  EXPECT_GT(first.currentForwardForce, 0.0f);
  EXPECT_TRUE(first.isOnGround);
  const float heading = platform::DeltaAngle(0.0f, first.transform().eulerAngles().y);

  StepSeconds(0.7f);
  EXPECT_GT(platform::DeltaAngle(0.0f, first.transform().eulerAngles().y) - heading, 5.0f);
  StepSeconds(0.6f);
  EXPECT_TRUE(first.isBoosting);

  const float travelled = first.transform().position().z;
  StepSeconds(0.5f);
  Vehicle& second = Ship();
  EXPECT_NE(&second, &first);
  EXPECT_LT(second.transform().position().z, travelled);
  EXPECT_FALSE(second.movementDisabled);
}

}  // namespace
}  // namespace velkor::testing
