#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <glm/geometric.hpp>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "flow/vehicle_controller.h"
#include "support/controller_fixture.h"
#include "maps/track.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/application.h"
#include "ui/level.h"

namespace velkor::testing {
namespace {

using StartupTest = ControllerTest;

// The creation step reads the progress and enters the main menu with the loading
// overlay up; the next frame activates the adverts, starts the menu music and lifts
// the overlay.
TEST_F(StartupTest, StartsInTheMenuAndActivatesAdvertsAndMusicTheNextFrame) {
  Start(GameStart{.frames = 0});
  VehicleController& game = controller();
  EXPECT_TRUE(LogContains("===========> OnApplicationLoaded"));
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "save.dat"));
  EXPECT_TRUE(game.runHud.showLoadingImage);
  EXPECT_TRUE(Shown(game.menuPages.mainMenuUI));
  for (const auto* group : {&game.menuPages.levelStartedUI, &game.menuPages.levelDeathUI, &game.menuPages.levelStartingUI, &game.menuPages.pausedUI,
                            &game.menuPages.CompleteUI}) {
    EXPECT_FALSE(Shown(*group));
  }
  EXPECT_EQ(game.run.state, State::MainMenu);
  EXPECT_EQ(TextOf(game.versionNumberText), platform::Application::Version());
  EXPECT_FALSE(game.musicManager->menuMusic->isPlaying());
  ASSERT_NE(AdvertManager::Instance(), nullptr);
  EXPECT_EQ(AdvertManager::Instance()->interstitial, nullptr);

  StepFrames(1);
  EXPECT_FALSE(game.runHud.showLoadingImage);
  EXPECT_TRUE(game.musicManager->menuMusic->isPlaying());
  EXPECT_NE(AdvertManager::Instance()->interstitial, nullptr);
  EXPECT_NE(AdvertManager::Instance()->rewardedAd, nullptr);
  EXPECT_EQ(game.cameraController.Get(), Find<CameraController>());
}

// A picked level loads behind the menu: its name on the menu, an idle ship at its
// track's idle marker with movement off, filmed by the rig.
TEST_F(StartupTest, APickedLevelLoadsWithAnIdleShipAtItsIdleMarker) {
  Start();
  PickLevel(1);
  VehicleController& game = controller();
  EXPECT_EQ(platform::SceneManager::Get().ActiveSceneName(), "Level1");
  EXPECT_EQ(game.run.currentLevel, 1);
  EXPECT_EQ(TextOf(game.currentLevelSelectedText), "SELECTED: Level1");
  ASSERT_TRUE(game.run.currentTrackControl);
  ASSERT_TRUE(game.run.playerControl);
  const platform::Transform& idle = game.run.currentTrackControl->GetTrackCopterIdlePosition()->transform();
  const platform::Vector3 at = ship().transform().position();
  EXPECT_LT(glm::length(at - idle.position()), 3.0f);
  EXPECT_TRUE(ship().movementDisabled);
  EXPECT_EQ(game.cameraController->cameras[0]->follow.Get(), &ship().gameObject());
  EXPECT_TRUE(Shown(game.menuPages.mainMenuUI));
}

// Picking the loaded level again changes nothing; picking another destroys the old
// level's ship with its scene.
TEST_F(StartupTest, RepickingTheLoadedLevelKeepsItsShipAndAnotherLevelReplacesIt) {
  Start();
  PickLevel(0);
  const platform::Ref<Vehicle> first = run().playerControl;
  const std::shared_ptr<int> loads = CountSceneLoads();
  PickLevel(0);
  StepFrames(2);
  EXPECT_EQ(*loads, 0);
  EXPECT_EQ(run().playerControl, first);

  PickLevel(2);
  EXPECT_EQ(*loads, 1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(run().playerControl);
  EXPECT_TRUE(ship().movementDisabled);
  EXPECT_EQ(run().currentLevel, 2);
}

// The active level reaches the save file on a level load only through the level
// list: once per entry, none while the list is empty.
TEST_F(StartupTest, TheActiveLevelIsSavedOnlyWithALevelList) {
  Start();
  controller().PickLevel(1);
  const std::vector<platform::Ref<LEVEL>> entries = menu().levelUIList;
  menu().levelUIList.clear();  // before the scene has loaded
  StepFrames(1);
  EXPECT_EQ(SavedFile().gameState.activeLevel, 0);
  EXPECT_EQ(SaveData::gameState().activeLevel, 1);

  menu().levelUIList = entries;
  PickLevel(2);
  EXPECT_EQ(SavedFile().gameState.activeLevel, 2);
}

}  // namespace
}  // namespace velkor::testing
