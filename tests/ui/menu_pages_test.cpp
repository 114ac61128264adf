#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/sfx_manager.h"
#include "support/controller_fixture.h"
#include "maps/prefab_cache.h"
#include "platform/render/sky_box.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_tree.h"
#include "ship/camera_controller.h"
#include "shop/shop_panel.h"
#include "ui/panel_confirm.h"
#include "support/layout_check.h"
#include "ui/level.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

using platform::NavigationKey;

class MenuPagesTest : public ControllerTest {
 protected:
  LEVEL& Entry(int level) const { return *menu().levelUIList[static_cast<std::size_t>(level)]; }
  bool PageShown(const std::string& page) const {
    return Object("GameController/Canvas/MainMenu/Pages/" + page).activeInHierarchy();
  }
  std::vector<std::string> ShownPages() const {
    std::vector<std::string> shown;
    for (const auto& page : menu().allPages) {
      if (page->activeSelf()) shown.push_back(page->name());
    }
    return shown;
  }
};

// The title is the piece between the first and the second underscore; only the main
// page hides the back button; only the level list hides the new-level indicator; a
// name no page has hides them all.
TEST_F(MenuPagesTest, AShownPageGivesTheTitleTheBackButtonAndTheIndicator) {
  Start();
  ASSERT_EQ(menu().allPages.size(), 4u);
  EXPECT_EQ(menu().allPages[0]->name(), "PAGE_MAINMENU");
  struct Case {
    const char* page;
    const char* title;
    bool back;
    bool indicator;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"PAGE_MAINMENU", "MAINMENU", false, true, {"PAGE_MAINMENU"}},
      {"PAGE_LEVELSELECT", "LEVELSELECT", true, false, {"PAGE_LEVELSELECT"}},
      {"PAGE_MORE", "MORE", true, true, {"PAGE_MORE"}},
      {"PAGE_SHOP_OFFERS", "SHOP", true, true, {}},
      {"page_mainmenu", "mainmenu", true, true, {}},
      {"NOPAGE", "", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    menu().newLevelNotification->SetActive(true);
    menu().ShowPage(c.page);
    EXPECT_EQ(TextOf(menu().currentPageNameText), c.title);
    EXPECT_EQ(menu().returnButtonObject->activeSelf(), c.back);
    EXPECT_EQ(menu().newLevelNotification->activeSelf(), c.indicator);
    EXPECT_EQ(ShownPages(), c.shown);
  }
}

// Picking the loaded level again changes page, sound, size and sky but loads nothing;
// an entry chosen before goes back to the unselected size.
TEST_F(MenuPagesTest, RepickingTheLoadedLevelChangesTheMenuButNotTheScene) {
  Start();
  PickLevel(0);
  const platform::Ref<Vehicle> idleShip = run().playerControl;
  menu().ShowPage("PAGE_LEVELSELECT");
  Entry(1).ChangeListingSize(MenuPages::selectedLevelListingSize);  // as if chosen before
  cameras().SetSkyBox(prefabs().GetMatSkyBox(2));
  sfx().menuButtonSFX->Stop();
  const std::shared_ptr<int> loads = CountSceneLoads();

  Click("Ocean");
  StepFrames(2);
  EXPECT_TRUE(PageShown("PAGE_MAINMENU"));
  EXPECT_TRUE(sfx().menuButtonSFX->isPlaying());
  EXPECT_EQ(Entry(0).rect->size(), MenuPages::selectedLevelListingSize);
  EXPECT_EQ(Entry(1).rect->size(), MenuPages::unSelectedLevelListingSize);
  EXPECT_EQ(Entry(2).rect->size(), MenuPages::unSelectedLevelListingSize);
  EXPECT_EQ(platform::SkyBox::Current()->material.theme, platform::SkyTheme::Ocean);
  EXPECT_EQ(*loads, 0);
  EXPECT_EQ(run().playerControl, idleShip);
}

// A reset builds the list anew from the restored progress: the picked level's badge
// does not come back, and the level list is shown again.
TEST_F(MenuPagesTest, AfterAResetTheListIsRebuiltWithoutThePickedBadge) {
  Start();
  Click("Ocean");
  SaveData::UnlockLevel(1);
  Entry(1).UnlockState(true, 0);
  const std::vector<platform::Ref<LEVEL>> before = menu().levelUIList;
  Call("ResetData");
  StepFrames(1);
  for (const auto& old : before) EXPECT_FALSE(old);
  ASSERT_EQ(menu().levelUIList.size(), 3u);
  EXPECT_EQ(Object("GameController/Canvas/MainMenu/Pages/PAGE_LEVELSELECT/Levels").childCount(), 3);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(Shown(Entry(level).newLevelNotification));
    EXPECT_EQ(Shown(Entry(level).lockImage), level > 0);
  }
  EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));
  EXPECT_TRUE(LogContains(".....3 SaveData.savedLevels = 3"));
  EXPECT_TRUE(LogContains("===> 2    -1"));
}

// Picking a level without the badge leaves the badge on the level that has it, on the
// list and in the saved progress, also once the game starts again.
TEST_F(MenuPagesTest, PickingAnotherLevelLeavesTheBadgeWhereItIs) {
  Start();
  SaveData::UnlockLevel(1);  // as completing level 0 leaves the progress
  SaveData::Save();
  SaveData::NewLevelNoti(1);
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick ? "picked" : "started again");
    Start();
    if (pick) Click("Ocean");
    EXPECT_EQ(SaveData::NewLevelNoti(), 1);
    EXPECT_FALSE(Entry(0).newLevelNotification->activeSelf());
    EXPECT_TRUE(Entry(1).newLevelNotification->activeSelf());
  }
}

// Escape goes back a page or closes the topmost panel; Return presses the widget the
// arrows have selected.
TEST_F(MenuPagesTest, EscapeGoesBackAndReturnPressesTheSelectedButton) {
  Start();
  router().Navigate(NavigationKey::Cancel);
  EXPECT_TRUE(PageShown("PAGE_MAINMENU"));
  router().Navigate(NavigationKey::Cancel);  // the main page has no way back
  EXPECT_TRUE(PageShown("PAGE_MAINMENU"));

  router().Navigate(NavigationKey::Down);  // selects the first button, Play
  router().Navigate(NavigationKey::Down);
  EXPECT_EQ(&router().selected()->gameObject(), &Widget("Levels"));
  router().Navigate(NavigationKey::Submit);
  EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));

  router().Navigate(NavigationKey::Cancel);
  Click("Settings");
  StepFrames(1);
  router().Navigate(NavigationKey::Cancel);
  EXPECT_FALSE(settingPanel().gameObject().activeSelf());
  EXPECT_TRUE(Shown(menu().mainMenuUI));
}

// The bound confirm and back keys (and pad buttons) do what the router's Submit and
// Cancel do: confirm presses the selected button, back goes back a page.
TEST_F(MenuPagesTest, TheConfirmAndBackButtonsPressTheSelectedAndTheBackButton) {
  using platform::GamepadButton;
  using platform::Key;
  struct Case {
    const char* name;
    platform::DeviceButton confirm;
    platform::DeviceButton back;
  };
  const Case cases[] = {{"keys", Key::Return, Key::Escape},
                        {"keypad", Key::KeypadEnter, Key::Escape},
                        {"pad", GamepadButton::South, GamepadButton::East}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Tap(c.back);
    EXPECT_TRUE(PageShown("PAGE_MAINMENU"));
    router().Navigate(NavigationKey::Down);  // selects the first button, Play
    router().Navigate(NavigationKey::Down);
    ASSERT_EQ(&router().selected()->gameObject(), &Widget("Levels"));
    Tap(c.confirm);
    EXPECT_TRUE(PageShown("PAGE_LEVELSELECT"));
    Tap(c.back);
    EXPECT_TRUE(PageShown("PAGE_MAINMENU"));
  }
}

// The shop opens over the hidden menu; its close button brings the main menu back.
TEST_F(MenuPagesTest, TheShopOpensAloneAndClosesBackToTheMainMenu) {
  Start();
  PickLevel(0);
  Click("Shop");
  StepFrames(1);
  EXPECT_TRUE(shopPanel().gameObject().activeSelf());
  EXPECT_FALSE(Shown(menu().mainMenuUI));
  run().state = State::InGame;  // the close must set it back
  Click("Shop/Dialog/Close");
  EXPECT_FALSE(shopPanel().gameObject().activeSelf());
  EXPECT_TRUE(Shown(menu().mainMenuUI));
  EXPECT_EQ(run().state, State::MainMenu);
}

// A stored tilt control shows as the tinted choice when the panel first opens.
TEST_F(MenuPagesTest, TheSettingsShowTheStoredControlTypeWhenFirstOpened) {
  Start();
  SaveData::UpdateTypeControl(1);
  menu().ShowPage("PAGE_MAINMENU");
  Click("Settings");
  StepFrames(1);
  const SettingPanel& settings = *&settingPanel();
  EXPECT_EQ(settings.iconButtonAcceloromet->color, settings.colorButton);
  EXPECT_EQ(settings.iconControlButton->color, settings.colorButtonNormal);
  EXPECT_EQ(settings.colorButton.a, 1.0f);  // the chosen icon shows in full
  EXPECT_FLOAT_EQ(settings.sliderSound->value(), 0.8f);
}

// Each screen of the menu and each end screen fits a landscape and a portrait
// window, nothing over anything else, with the controls and more pages' buttons shown.
TEST_F(MenuPagesTest, EveryMenuScreenFitsWideAndPortraitWindows) {
  Start();
  PickLevel(0);
  StepSeconds(0.5f);  // the loading cover has faded out
  Object("GameController/Canvas/MainMenu/Pages/PAGE_MAINMENU/Buttons/Controls").SetActive(true);
  Object("GameController/Canvas/MainMenu/Pages/PAGE_MAINMENU/Buttons/More").SetActive(true);
  const platform::GameObject& canvas = Object("GameController/Canvas");
  const auto showAlone = [this](const platform::Ref<platform::GameObject>& shown) {
    for (const auto* group : {&menu().mainMenuUI, &menu().levelStartedUI, &menu().levelDeathUI, &menu().pausedUI,
                              &menu().CompleteUI}) {
      (*group)->SetActive(*group == shown);
    }
    settingPanel().gameObject().SetActive(false);
    shopPanel().gameObject().SetActive(false);
    ratePrompt().gameObject().SetActive(false);
  };
  const auto page = [&](const char* name) {
    return [&, name] {
      showAlone(menu().mainMenuUI);
      menu().ShowPage(name);
    };
  };
  const struct {
    const char* screen;
    std::function<void()> show;
  } screens[] = {
      {"level list", page("PAGE_LEVELSELECT")},
      {"main page", page("PAGE_MAINMENU")},
      {"controls", page("PAGE_CONTROLS")},
      {"more", page("PAGE_MORE")},
      {"settings", [&] { page("PAGE_MAINMENU")(); Call("OnButtonSetting"); }},
      {"settings' controls", [&] { Click("Dialog/Controls"); }},
      {"shop", [&] { page("PAGE_MAINMENU")(); Call("OnButtonShop"); }},
      {"game over", [&] { showAlone(menu().levelDeathUI); }},
      {"level complete", [&] { showAlone(menu().CompleteUI); }},
      {"pause", [&] { showAlone(menu().pausedUI); }},
  };
  for (const auto& screen : screens) {
    screen.show();
    StepFrames(1);
    for (const platform::Vector2 size : {platform::Vector2(1280, 720), platform::Vector2(1600, 720),
                                         platform::Vector2(720, 1280)}) {
      SCOPED_TRACE(std::string(screen.screen) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)));
      platform::UiTree tree;
      tree.Rebuild(size);
      const LayoutCheck check(tree);
      EXPECT_GT(check.drawnCount(), 5);
      EXPECT_EQ(Lines(check.OffScreen()), "");
      EXPECT_EQ(Lines(check.Overlaps(canvas)), "");
    }
  }
}

// A scripted session presses the widgets by name or label as a mouse does; a click
// that finds nothing to press is one error line and the session goes on.
TEST_F(MenuPagesTest, AScriptedSessionClicksThroughTheMenu) {
  const std::filesystem::path session = dataDir() / "session.json";
  std::ofstream(session) << R"({"entries": [{"time": 0.2, "click": "Ocean"}, {"time": 0.5, "click": "Nowhere"},
                                            {"time": 0.6, "click": "Play"}]})";
  Start(GameStart{.inputFile = session});
  StepSeconds(1.0f);
  EXPECT_TRUE(Shown(menu().levelStartingUI));
  EXPECT_TRUE(LogContains(platform::LogLevel::Error, "input timeline " + session.string() +
                                                         ": no shown widget is named or labelled \"Nowhere\"; "
                                                         "the click is skipped"));
}

}  // namespace
}  // namespace velkor::testing
