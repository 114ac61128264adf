#include <gtest/gtest.h>

#include "core/definitions.h"
#include "maps/track.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "ship/booster_direction.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

// The level scenes as the game loads them.
class LevelSceneTest : public GameFixture {};

// Each level scene holds its track; the ship's ground ray from either marker finds
// the road 9 units down.
TEST_F(LevelSceneTest, EachLevelHasItsTrackOverTheRoad) {
  Start();
  for (const char* scene : {"Level0", "Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    game().LoadScene(scene);
    StepFrames(1);
    platform::GameObject* object = platform::FindWithTag(Tags::Track);
    ASSERT_NE(object, nullptr);
    const Track* track = object->GetComponent<Track>();
    ASSERT_NE(track, nullptr);
    EXPECT_GT(track->shipStartingForwardForce, 0.0f);
    for (const auto& marker : {track->GetTrackCopterIdlePosition(), track->GetTrackStartingPosition()}) {
      ASSERT_TRUE(marker);
      const platform::Transform& at = marker->transform();
      const auto hit = platform::Physics::Raycast(at.position(), -at.up(), 10.0f, 1 << 8);
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->distance, 9.0f, 0.01f);
    }
  }
}

// Every booster pad boosts the ship, and its volume holds the ship's flight height
// (9 above the road) over the whole pad, so a ship flying across it meets it.
TEST_F(LevelSceneTest, EveryBoosterPadMeetsAShipFlyingOverIt) {
  Start();
  for (const char* scene : {"Level0", "Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    game().LoadScene(scene);
    StepFrames(1);
    const platform::GameObject* track = platform::FindWithTag(Tags::Track);
    ASSERT_NE(track, nullptr);
    int pads = 0;
    for (int i = 0; i < track->childCount(); ++i) {
      const platform::GameObject& pad = track->GetChild(i);
      if (!pad.name().starts_with("Booster ")) continue;
      ++pads;
      EXPECT_NE(pad.GetComponent<BoosterDirection>(), nullptr) << pad.name();
      const auto* volume = pad.GetComponent<platform::BoxCollider>();
      ASSERT_NE(volume, nullptr);
      const platform::Vector3 ship = pad.transform().InverseTransformPoint(pad.transform().position() +
                                                                           pad.transform().up() * 9.0f);
      EXPECT_LE(glm::abs(ship.y - volume->center.y), 0.5f * volume->size.y - 1.0f) << pad.name();
    }
    EXPECT_GT(pads, 0);
  }
}

}  // namespace
}  // namespace velkor::testing
