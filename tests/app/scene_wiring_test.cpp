#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/wiring_check.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// Every scene of the game's data, loaded and run for a frame as the game does, leaves
// no required reference empty (its templates' copies included).
TEST(SceneWiring, EveryRequiredReferenceOfEverySceneIsSet) {
  platform::TempFolder dataDir;
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  options.dataDir = dataDir.Path();
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
  int scenes = 0;
  for (const auto& file : fs::directory_iterator(fs::path(VELKOR_CONTENT_DIR) / "scenes")) {
    const std::string name = file.path().stem().string();
    SCOPED_TRACE(name);
    game->LoadScene(name);
    game->engine().Step(1.0f / 60.0f);
    std::vector<std::string> unwired;
    for (const platform::Scene* scene : game->engine().world().scenes().AllScenes()) {
      for (const auto& [object, component, field] : platform::FindUnwiredReferences(*scene)) {
        unwired.push_back(object + ": " + component + "." + field);
      }
    }
    EXPECT_EQ(unwired, std::vector<std::string>{});
    ++scenes;
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace velkor::testing
