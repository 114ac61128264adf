#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_engine.h"
#include "core/definitions.h"
#include "flow/track.h"
#include "platform/physics/physics.h"
#include "platform/scene/objects.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// The level scenes as the game loads them: the real content and every system of a
// headless run.
class LevelSceneTest : public ::testing::Test {
 protected:
  LevelSceneTest() {
    RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir_;
    game_ = GameEngine::Headless(options);
  }
  ~LevelSceneTest() override {
    game_.reset();
    fs::remove_all(dataDir_);
  }

  const fs::path dataDir_ = fs::temp_directory_path() / ("velkor-levels-" + std::to_string(::getpid()));
  std::unique_ptr<GameEngine> game_;
};

// Each level scene holds its track; the ship's ground ray from either marker finds
// the road 9 units down.
TEST_F(LevelSceneTest, EachLevelHasItsTrackOverTheRoad) {
  for (const char* scene : {"Level0", "Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    game_->LoadScene(scene);
    game_->engine().Step(1.0f / 60.0f);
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
