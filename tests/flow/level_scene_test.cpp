#include <gtest/gtest.h>

#include "core/definitions.h"
#include "flow/track.h"
#include "platform/physics/physics.h"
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

}  // namespace
}  // namespace velkor::testing
