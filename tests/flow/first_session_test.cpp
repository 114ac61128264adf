#include <gtest/gtest.h>

#include <string>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "flow/vehicle_controller.h"
#include "support/controller_fixture.h"
#include "platform/core/time.h"
#include "platform/render/sky_box.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/advert.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui/level.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

using platform::Time;

// A player's first session, driven through the pointer as a player would, with adverts
// that are ready at once.
class FirstSessionTest : public ControllerTest {
 protected:
  FirstSessionTest() : content_(InstantAdverts(GameContent())) {}

  void StartFirstSession() { Start(GameStart{.content = content_.Path()}); }

  LEVEL& Entry(int level) const { return *menu().levelUIList[static_cast<std::size_t>(level)]; }
  bool PageShown(const std::string& page) const { return Object(kMenu + "/Pages/" + page).activeInHierarchy(); }
  AdvertManager& Adverts() const { return *AdvertManager::Instance(); }
  bool VideoReady() const { return Adverts().rewardedAd && Adverts().rewardedAd->IsLoaded(); }
  bool InterstitialReady() const { return Adverts().interstitial && Adverts().interstitial->IsLoaded(); }
  // Drags a slider's handle past its left end with the mouse.
  void DragToMinimum(std::string_view slider) {
    const platform::Vector2 at = CenterOf(slider);
    router().PointerDown(platform::UiRouter::kMousePointer, at);
    router().PointerMove(platform::UiRouter::kMousePointer, at - platform::Vector2(2000.0f, 0.0f));
    router().PointerUp(platform::UiRouter::kMousePointer, at - platform::Vector2(2000.0f, 0.0f));
  }
  // A death in flight; the game-over screen comes 0.5 s later, and the first death's
  // rate prompt is answered "Later".
  void DieAndWaitForGameOver() {
    Die();
    StepSeconds(0.5f);
    if (controller().panelRate->gameObject().activeSelf()) Click("Later");
  }

  static inline const std::string kMenu = "GameController/Canvas/MainMenu";

 private:
  ChangedContent content_;
};

TEST_F(FirstSessionTest, FromTheLevelListThroughARunAVideoRewardTheMapAndTheSettings) {
  StartFirstSession();
  StepFrames(1);
  VehicleController& game = controller();

  // The first start shows the level list: three entries, the last two locked, the
  // first one new.
  EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));
  EXPECT_FALSE(PageShown("PAGE_MAINMENU"));
  EXPECT_EQ(TextOf(game.menuPages.currentPageNameText), "LEVELSELECT");
  EXPECT_TRUE(Shown(game.menuPages.returnButtonObject));
  ASSERT_EQ(game.menuPages.levelUIList.size(), 3u);
  const char* names[] = {"Ocean", "Space", "Cloud"};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Entry(level).ID, level);
    EXPECT_EQ(TextOf(Entry(level).levelNameText), names[level]);
    EXPECT_EQ(TextOf(Entry(level).bestScoreText), "BEST: 0");
    EXPECT_EQ(Shown(Entry(level).lockImage), level > 0);
    EXPECT_EQ(Entry(level).levelButton->interactable, level == 0);
    EXPECT_EQ(Shown(Entry(level).newLevelNotification), level == 0);
  }
  EXPECT_TRUE(game.musicManager->menuMusic->isPlaying());
  Click("Space");  // locked: the press does nothing
  EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));

  // Picking Ocean: badge gone, the main page, the level behind it.
  Click("Ocean");
  EXPECT_FALSE(Shown(Entry(0).newLevelNotification));
  EXPECT_EQ(SaveData::NewLevelNoti(), -1);
  EXPECT_TRUE(PageShown("PAGE_MAINMENU"));
  EXPECT_FALSE(Shown(game.menuPages.returnButtonObject));
  EXPECT_EQ(TextOf(game.menuPages.currentPageNameText), "MAINMENU");
  StepFrames(1);
  EXPECT_EQ(platform::SceneManager::Get().ActiveSceneName(), "Level0");
  EXPECT_EQ(TextOf(game.currentLevelSelectedText), "SELECTED: Level0");
  EXPECT_EQ(Entry(0).rect->size(), MenuPages::selectedLevelListingSize);
  EXPECT_EQ(Entry(1).rect->size(), MenuPages::unSelectedLevelListingSize);
  EXPECT_EQ(platform::SkyBox::Current()->material.theme, platform::SkyTheme::Ocean);

  // Play, and a death: the game-over screen offers a video while one is ready and
  // today's count is under the limit.
  Click("Play");
  ReleaseAndHoldShip();
  ASSERT_TRUE(StepUntil([this] { return VideoReady() && InterstitialReady(); }));
  DieAndWaitForGameOver();
  ASSERT_TRUE(Shown(game.menuPages.levelDeathUI));
  EXPECT_TRUE(game.btnShowVideoGameOver->gameObject().activeSelf());

  // The video pays 100 coins, hides its offer, counts for today and takes the
  // interstitial permission away.
  Click("+100");
  ASSERT_TRUE(StepUntil([] { return SaveData::NumCoins() == 100; }));
  EXPECT_FALSE(game.btnShowVideoGameOver->gameObject().activeSelf());
  EXPECT_EQ(TextOf(game.txtNumCoins), "100");
  EXPECT_EQ(SaveData::NumInDay(), 1);
  EXPECT_FALSE(game.showInternal);
  ASSERT_TRUE(StepUntil([this] { return InterstitialReady(); }));
  const platform::Ref<Vehicle> dead = game.run.playerControl;
  Click("Replay");  // no interstitial first: the new run starts at once
  EXPECT_FALSE(dead);
  EXPECT_TRUE(Shown(game.menuPages.levelStartingUI));

  // At today's limit no video is offered, ready or not.
  ReleaseAndHoldShip();
  SaveData::NumInDay(Adverts().GetLimitVideo());
  ASSERT_TRUE(StepUntil([this] { return VideoReady() && InterstitialReady(); }));
  DieAndWaitForGameOver();
  EXPECT_FALSE(game.btnShowVideoGameOver->gameObject().activeSelf());

  // The map, after the interstitial the death permits: the level list, the game
  // track playing on.
  Click("Map");
  ASSERT_TRUE(StepUntil([this] { return PageShown("PAGE_LEVELSELECT"); }));
  EXPECT_TRUE(LogContains("==== gohome"));
  EXPECT_TRUE(Shown(game.menuPages.mainMenuUI));
  EXPECT_FALSE(Shown(game.menuPages.levelDeathUI));
  EXPECT_EQ(game.run.state, State::MainMenu);
  EXPECT_TRUE(game.musicManager->gameMusic->isPlaying());

  // The settings: the music slider to 0 silences the music at once; closing stores
  // it and brings the main menu back; opening again shows 0.
  Click("Back");
  Click("Settings");
  StepFrames(1);  // a player's next click comes a frame later at the soonest
  EXPECT_FALSE(Shown(game.menuPages.mainMenuUI));
  SettingPanel& settings = *game.settingPanel;
  EXPECT_FLOAT_EQ(settings.sliderMusic->value(), 0.8f);
  DragToMinimum("Music/Slider");
  EXPECT_EQ(game.musicManager->gameMusic->volume(), 0.0f);
  EXPECT_EQ(game.musicManager->menuMusic->volume(), 0.0f);
  EXPECT_FLOAT_EQ(SaveData::VolumMusic(), 0.8f);
  Click("Settings/Dialog/Close");
  EXPECT_EQ(SaveData::VolumMusic(), 0.0f);
  EXPECT_TRUE(Shown(game.menuPages.mainMenuUI));
  EXPECT_EQ(game.run.state, State::MainMenu);
  Click("Settings");
  StepFrames(1);
  EXPECT_EQ(settings.sliderMusic->value(), 0.0f);

  // The control type is applied and saved at once, its icon tinted.
  Click("Tilt");
  EXPECT_EQ(game.controls.controlType, ControlType::ByAcceloromet);
  EXPECT_EQ(SavedFile().gameState.typeControl, 1);
  EXPECT_EQ(settings.iconButtonAcceloromet->color, settings.colorButton);
  EXPECT_EQ(settings.iconControlButton->color, settings.colorButtonNormal);
  router().Navigate(platform::NavigationKey::Cancel);  // Escape closes the panel
  EXPECT_FALSE(settings.gameObject().activeSelf());
  EXPECT_TRUE(Shown(game.menuPages.mainMenuUI));

  // The settings of a run freeze it until they are closed; opened from the pause
  // screen they leave the game paused.
  Click("Levels");
  const std::shared_ptr<int> loads = CountSceneLoads();
  Click("Ocean");
  StepFrames(1);
  EXPECT_EQ(*loads, 0);  // the loaded level is not loaded again
  Click("Play");
  ReleaseAndHoldShip();
  Click("Pause");
  Click("Settings");
  StepFrames(1);
  EXPECT_TRUE(settings.gameObject().activeSelf());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Click("Settings/Dialog/Close");
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown(game.menuPages.pausedUI));
  Click("Resume");
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  game.OnButtonSettingInGame();  // from the flight itself
  StepFrames(1);
  const int clock = game.run.timePlay;
  StepSeconds(2.0f);
  EXPECT_EQ(game.run.timePlay, clock);
  Click("Settings/Dialog/Close");
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  StepSeconds(1.0f);
  EXPECT_GT(game.run.timePlay, clock);
}

// The test reward is stored only: the label, today's count and the permission stay.
TEST_F(FirstSessionTest, TheTestVideoStoresItsCoinsOnly) {
  StartFirstSession();
  PickLevel(0);
  ASSERT_TRUE(StepUntil([this] { return VideoReady(); }));
  controller().showInternal = true;
  controller().OnButtonTest();
  ASSERT_TRUE(StepUntil([] { return SaveData::NumCoins() == 100; }));
  EXPECT_EQ(TextOf(controller().txtNumCoins), "0");
  EXPECT_EQ(SaveData::NumInDay(), 0);
  EXPECT_TRUE(controller().showInternal);
}

// A map return without the interstitial flag never shows one, whatever the permission.
TEST_F(FirstSessionTest, AMapReturnWithoutTheFlagShowsNoInterstitial) {
  StartFirstSession();
  PickLevel(0);
  ASSERT_TRUE(StepUntil([this] { return InterstitialReady(); }));
  controller().showInternal = true;
  controller().OnButtonMap(false);
  EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));
  EXPECT_TRUE(InterstitialReady());
}

}  // namespace
}  // namespace velkor::testing
