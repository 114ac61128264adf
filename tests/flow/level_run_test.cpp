#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "flow/vehicle_controller.h"
#include "support/controller_fixture.h"
#include "flow/countdown_panel.h"
#include "maps/track.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/advert.h"
#include "platform/ui/image.h"
#include "ship/camera_controller.h"
#include "ui/setting_panel.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;

using LevelRunTest = ControllerTest;

// The countdown counts 3, 2, 1, 0 on real time and hides itself after 4 s; the ship
// is released when it shows 2.
TEST_F(LevelRunTest, TheCountdownCountsOnRealTimeAndTheShipIsReleasedAfterOneSecond) {
  StartRun(0);
  VehicleController& game = controller();
  const auto& countdown = game.menuPages.levelStartingUI;
  const auto* panel = countdown->GetComponent<CoundownPanel>();
  EXPECT_TRUE(Shown(countdown));
  EXPECT_FALSE(Shown(game.menuPages.mainMenuUI));
  EXPECT_FALSE(Shown(game.menuPages.levelStartedUI));
  EXPECT_EQ(TextOf(panel->txtHowToPlay), "Use button right or left to move your ship");
  const platform::Transform& start = game.run.currentTrackControl->GetTrackStartingPosition()->transform();
  EXPECT_EQ(ship().transform().position(), start.position());
  EXPECT_EQ(ship().ForwardForce, game.run.currentTrackControl->shipStartingForwardForce);

  struct Step {
    float seconds;  // since the countdown began
    const char* number;
    bool released;
  };
  const Step steps[] = {{0.0f, "3", false}, {0.5f, "3", false}, {1.0f, "2", true},
                        {2.0f, "1", true},  {3.0f, "0", true}};
  float elapsed = 0.0f;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.seconds);
    StepSeconds(step.seconds - elapsed);
    elapsed = step.seconds;
    if (step.released && !ship().movementDisabled) ship().movementDisabled = true;  // held where it is
    EXPECT_EQ(TextOf(panel->txtCount), step.number);
    EXPECT_NEAR(panel->imgCount->fillAmount(), 1.0f - step.seconds / 4.0f, 0.02f);
    EXPECT_EQ(game.run.state, step.released ? State::InGame : State::MainMenu);
    EXPECT_EQ(Shown(game.menuPages.levelStartedUI), step.released);
    EXPECT_EQ(game.runScore.countingScore, step.released);
  }
  EXPECT_TRUE(Shown(countdown));
  StepSeconds(1.0f);
  EXPECT_FALSE(Shown(countdown));
}

// The clock shows 0:1 as the countdown starts and one second more on every tick.
TEST_F(LevelRunTest, TheClockStartsAt0_1AndShows1_0After59Ticks) {
  StartRun(0);
  EXPECT_EQ(TextOf(controller().txtNumTime), "0:1");
  ReleaseAndHoldShip();
  EXPECT_EQ(TextOf(controller().txtNumTime), "0:2");
  StepSeconds(57.0f);
  EXPECT_EQ(TextOf(controller().txtNumTime), "0:59");
  StepSeconds(1.0f);
  EXPECT_EQ(TextOf(controller().txtNumTime), "1:0");
  StepSeconds(1.0f);
  EXPECT_EQ(TextOf(controller().txtNumTime), "1:1");
  EXPECT_EQ(run().timePlay, 61);
}

// While paused no call of the controller runs: the release waits, the clock stands;
// the countdown goes on, on real time. Resuming picks up where the game stood.
TEST_F(LevelRunTest, PausingFreezesEveryControllerCallUntilResumed) {
  StartRun(0);
  StepSeconds(0.5f);
  controller().Pause();
  EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown(menu().pausedUI));
  StepSeconds(3.0f);
  EXPECT_EQ(run().state, State::MainMenu);
  EXPECT_TRUE(ship().movementDisabled);
  EXPECT_EQ(run().timePlay, 1);
  EXPECT_EQ(TextOf(menu().levelStartingUI->GetComponent<CoundownPanel>()->txtCount), "0");

  Click("Resume");
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Shown(menu().pausedUI));
  StepSeconds(0.5f);  // 1 s of game time since Play
  EXPECT_EQ(run().state, State::InGame);
  ship().movementDisabled = true;
  EXPECT_EQ(run().timePlay, 2);

  Click("Pause");
  EXPECT_FALSE(Shown(menu().levelStartedUI));
  StepSeconds(2.0f);
  EXPECT_EQ(run().timePlay, 2);
  Click("Resume");
  EXPECT_TRUE(Shown(menu().levelStartedUI));
  StepSeconds(1.0f);
  EXPECT_EQ(run().timePlay, 3);
}

// The pause key and the back key (and their pad buttons) press the HUD's pause button
// and the pause screen's resume: each tap pauses a run in flight or resumes it. With
// the settings open over the pause screen, the pause key leaves them alone.
TEST_F(LevelRunTest, ThePauseAndBackButtonsPauseAndResumeTheRun) {
  using platform::GamepadButton;
  using platform::Key;
  StartRun(0);
  ReleaseAndHoldShip();
  const std::pair<const char*, platform::DeviceButton> presses[] = {
      {"P", Key::P}, {"Start", GamepadButton::Start}, {"Escape", Key::Escape}, {"East", GamepadButton::East}};
  for (const auto& [name, button] : presses) {
    SCOPED_TRACE(name);
    Tap(button);
    EXPECT_EQ(run().phase, RunPhase::Paused);
    EXPECT_TRUE(Shown(menu().pausedUI));
    Tap(button);
    EXPECT_EQ(run().phase, RunPhase::Flying);
    EXPECT_FALSE(Shown(menu().pausedUI));
  }
  Tap(Key::P);
  Click("Paused/Settings");
  Tap(Key::P);
  EXPECT_TRUE(settingPanel().gameObject().activeSelf());
  EXPECT_EQ(run().phase, RunPhase::Paused);
}

// Once the run has ended its end screen stays: the run's own controls (the pad, the
// pause button) go, and a pause is refused, since a resume would hide the screen and
// leave no way to restart.
TEST_F(LevelRunTest, AnEndedRunCannotBePaused) {
  StartRun(0);
  ReleaseAndHoldShip();
  Die();
  StepSeconds(0.5f);
  controller().panelRate->gameObject().SetActive(false);
  EXPECT_FALSE(Object("GameController/Canvas/Hud/Pause").activeSelf());
  EXPECT_FALSE(controls().mobileDpadInputUI->activeSelf());
  controller().Pause();  // by name: nothing left on screen asks for it
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Shown(menu().pausedUI));
  EXPECT_TRUE(Shown(menu().levelDeathUI));
}

// The pause screen's Home and Map end the run as abandoned, in the countdown or in
// flight: the game runs again, the score is no best, the coins taken stay stored, the
// run's ship goes and an idle one stands at the idle marker; the menu shows as the
// end screens' buttons show it, and Play starts a fresh run.
TEST_F(LevelRunTest, ThePauseScreensHomeAndMapAbandonTheRun) {
  struct Case {
    const char* button;
    bool released;
    const char* page;  // shown after
  };
  const Case cases[] = {{"Home", true, "PAGE_MAINMENU"}, {"Map", true, "PAGE_LEVELSELECT"},
                        {"Map", false, "PAGE_LEVELSELECT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.released ? " in flight" : " in the countdown"));
    StartRun(0);
    if (c.released) {
      ReleaseAndHoldShip();
      score().Score(5);
      events().UpdateCoins(1);
    }
    const int coins = SaveData::NumCoins();
    const platform::Ref<Vehicle> flown = run().playerControl;
    if (c.released) {
      Click("Pause");
    } else {
      controller().Pause();  // the HUD's pause button shows from the release on
    }
    Click("Paused/Buttons/" + std::string(c.button));
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown(menu().mainMenuUI));
    EXPECT_TRUE(Object("GameController/Canvas/MainMenu/Pages/" + std::string(c.page)).activeSelf());
    EXPECT_FALSE(Shown(menu().levelStartingUI));
    EXPECT_EQ(run().phase, RunPhase::Menu);
    EXPECT_FALSE(flown);
    ASSERT_TRUE(run().playerControl);
    const platform::Vector3 idle = run().currentTrackControl->GetTrackCopterIdlePosition()->transform().position();
    EXPECT_EQ(ship().transform().position(), idle);
    EXPECT_TRUE(ship().movementDisabled);
    StepSeconds(3.0f);
    EXPECT_EQ(run().state, State::MainMenu);
    EXPECT_TRUE(ship().movementDisabled);
    EXPECT_FALSE(score().countingScore);
    EXPECT_EQ(SavedFile().levels[0].bestScore, 0);
    EXPECT_EQ(SaveData::NumCoins(), coins);

    if (std::string_view(c.page) == "PAGE_LEVELSELECT") Click("Ocean");
    Click("Play");
    EXPECT_EQ(run().phase, RunPhase::Countdown);
    EXPECT_EQ(score().currentScore, 0);
    ReleaseAndHoldShip();
    EXPECT_EQ(run().phase, RunPhase::Flying);
  }
}

// A death stops the count, saves the progress, opens the rate prompt (only the first
// time in a run of the application) and shows the game-over screen 0.5 s of real
// time later, paused or not; the run's score follows 1 s of game time after it.
TEST_F(LevelRunTest, DeathSavesShowsTheGameOverScreenAndAsksForARatingOnce) {
  StartRun(0);
  ReleaseAndHoldShip();
  SaveData::savedLevels()[0].bestScore = 42;  // as the best-score check leaves a better score
  Die();
  VehicleController& game = controller();
  EXPECT_FALSE(game.runScore.countingScore);
  EXPECT_TRUE(game.controls.inputDisabled);
  EXPECT_TRUE(ship().movementDisabled);
  EXPECT_TRUE(game.showInternal);
  EXPECT_EQ(SavedFile().levels[0].bestScore, 42);
  EXPECT_TRUE(game.panelRate->gameObject().activeInHierarchy());
  EXPECT_TRUE(LogContains("set camera current = 0"));

  platform::Time::SetTimeScale(0.0f);  // the game-over screen comes on real time
  StepSeconds(0.4f);
  EXPECT_FALSE(Shown(game.menuPages.levelDeathUI));
  StepSeconds(0.1f);
  EXPECT_TRUE(Shown(game.menuPages.levelDeathUI));
  EXPECT_TRUE(Shown(game.menuPages.levelStartedUI));
  platform::Time::SetTimeScale(1.0f);
  game.runScore.currentScore = 17;
  StepSeconds(1.0f);
  EXPECT_EQ(TextOf(game.finalScoreText), "17");

  Click("Later");
  Click("Restart");
  ReleaseAndHoldShip();
  Die();
  EXPECT_FALSE(game.panelRate->gameObject().activeSelf());
}

// The best score on the game-over screen reads red only after a run that set it.
TEST_F(LevelRunTest, TheBestScoreIsRedOnlyAfterANewBest) {
  for (const bool newBest : {true, false}) {
    SCOPED_TRACE(newBest);
    StartRun(0);
    ReleaseAndHoldShip();
    bests().newHighscore = newBest;  // as the best-score check leaves it
    Die();
    StepSeconds(1.0f);
    EXPECT_EQ(bests().highscoreText->color.g < 0.5f, newBest);
  }
}

// Completing level 0 or 1 unlocks the next level and marks it new whatever the score;
// level 2 has no next level.
TEST_F(LevelRunTest, CompletionUnlocksTheNextLevelEvenWithScore0) {
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    StartRun(level);
    ReleaseAndHoldShip();
    ship().playerWin = true;
    controller().OnCompleteLevel();
    EXPECT_EQ(score().currentScore, 0);
    EXPECT_TRUE(Shown(menu().CompleteUI));
    EXPECT_EQ(controller().btnNextLevel->gameObject().activeSelf(), level < 2);
    EXPECT_TRUE(LogContains("unlock" + std::to_string(level) + "   3"));
    EXPECT_EQ(LogContains("unlock" + std::to_string(level)), level < 2);
    const SaveFileContents saved = SavedFile();
    for (int other = 0; other < 3; ++other) EXPECT_EQ(saved.levels[other].isUnlocked, other <= std::min(level + 1, 2));
    // Picking level 2 took its badge away, and the last level marks no level new.
    EXPECT_EQ(SaveData::NewLevelNoti(), level < 2 ? level + 1 : -1);
  }
}

// The level-complete screen's Next picks the level it unlocked as the level list
// does: its scene behind the main page, its idle ship, the active level saved.
TEST_F(LevelRunTest, NextOnTheCompleteScreenPicksTheNextLevel) {
  StartRun(0);
  ReleaseAndHoldShip();
  ship().playerWin = true;
  events().OnCompleteLevel();
  Click("Complete/Panel/Buttons/Next");
  StepFrames(1);
  EXPECT_EQ(platform::SceneManager::Get().ActiveSceneName(), "Level1");
  EXPECT_TRUE(Shown(menu().mainMenuUI));
  EXPECT_TRUE(Object("GameController/Canvas/MainMenu/Pages/PAGE_MAINMENU").activeSelf());
  EXPECT_EQ(run().currentLevel, 1);
  ASSERT_TRUE(run().playerControl);
  EXPECT_TRUE(ship().movementDisabled);
  EXPECT_EQ(SavedFile().gameState.activeLevel, 1);
}

// One best time for every level, under map 0: the first completion stores its time,
// an equal time leaves it, a shorter one on any level replaces it.
TEST_F(LevelRunTest, TheBestTimeIsSharedAndOnlyAShorterTimeReplacesIt) {
  struct Case {
    int level;
    int stored;
    int run;
    int best;
  };
  const Case cases[] = {{0, 0, 75, 75}, {1, 75, 75, 75}, {2, 75, 61, 61}, {1, 61, 90, 61}};
  StartRun(0);
  ReleaseAndHoldShip();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    run().currentLevel = c.level;  // as when that level's run completes
    SaveData::SetTimePlay(0, c.stored);
    run().timePlay = c.run;
    controller().OnCompleteLevel();
    EXPECT_EQ(SaveData::getTimePlay(0), c.best);
    EXPECT_EQ(SaveData::getTimePlay(c.level), c.level == 0 ? c.best : 0);
    EXPECT_EQ(TextOf(controller().txtScore), fmt::format("{}:{}", c.run / 60, c.run % 60));
    EXPECT_EQ(TextOf(controller().txtHightScore), fmt::format("{}:{}", c.best / 60, c.best % 60));
  }
}

// A restart keeps the game track that plays; a replay stops it and picks one when the
// ship is released. Both start from a fresh ship at the starting marker.
TEST_F(LevelRunTest, RestartKeepsTheGameTrackAndReplayPicksANewOne) {
  StartRun(0);
  ReleaseAndHoldShip();
  platform::AudioSource& gameMusic = *controller().musicManager->gameMusic;
  ASSERT_TRUE(gameMusic.isPlaying());
  const std::string track = gameMusic.clip();
  AdvertManager::Instance()->interstitial.reset();  // no advert comes first

  const platform::Ref<Vehicle> crashed = run().playerControl;
  Die();
  StepSeconds(1.0f);
  Click("Later");
  Click("Restart");
  EXPECT_FALSE(crashed);
  EXPECT_FALSE(controller().levelFirstStarted);
  EXPECT_TRUE(gameMusic.isPlaying());
  EXPECT_EQ(gameMusic.pitch(), 1.0f);
  ReleaseAndHoldShip();
  EXPECT_EQ(gameMusic.clip(), track);

  Die();
  StepSeconds(1.0f);
  Click("Replay");
  EXPECT_TRUE(controller().levelFirstStarted);
  EXPECT_FALSE(gameMusic.isPlaying());
  EXPECT_FALSE(controller().musicManager->menuMusic->isPlaying());
  const platform::Transform& start = run().currentTrackControl->GetTrackStartingPosition()->transform();
  EXPECT_EQ(ship().transform().position(), start.position());
  ReleaseAndHoldShip();
  EXPECT_TRUE(gameMusic.isPlaying());
}

// A ship that an obstacle switched off is replaced by a fresh one when a run starts
// from the menu.
TEST_F(LevelRunTest, ARunFromTheMenuReplacesAShipThatWasSwitchedOff) {
  StartRun(0);
  ReleaseAndHoldShip();
  const platform::Ref<Vehicle> crashed = run().playerControl;
  crashed->gameObject().SetActive(false);
  Die();
  StepSeconds(1.0f);
  menu().levelDeathUI->SetActive(false);
  controller().panelRate->gameObject().SetActive(false);
  menu().mainMenuUI->SetActive(true);  // as the home button returns to it
  Click("Play");
  EXPECT_FALSE(crashed);
  ASSERT_TRUE(run().playerControl);
  EXPECT_TRUE(ship().gameObject().activeSelf());
  const platform::Transform& start = run().currentTrackControl->GetTrackStartingPosition()->transform();
  EXPECT_EQ(ship().transform().position(), start.position());
}

// A completion leaves the ship flying, a death where it fell and the map button leaves
// a run as it stands. However the last run ended, a run started from the menu gets a
// fresh ship (moving the old one back would sweep its contacts through all that lies
// between), held at the start through the countdown until its release.
TEST_F(LevelRunTest, ARunFromTheMenuFliesAFreshShipHeldAtTheStartUntilItsRelease) {
  const std::pair<const char*, std::function<void()>> leavings[] = {
      {"completed, then home", [this] {
         ship().playerWin = true;
         controller().OnCompleteLevel();
         controller().OnButtonHome();
       }},
      {"fell, then home", [this] {
         Die();
         controller().OnButtonHome();
       }},
      {"left through the map button", [this] { controller().OnButtonMap(false); }},
  };
  for (const auto& [name, leave] : leavings) {
    SCOPED_TRACE(name);
    StartRun(0);
    StepSeconds(1.0f);
    ASSERT_FALSE(ship().movementDisabled);
    StepSeconds(0.5f);
    const platform::Ref<Vehicle> flown = run().playerControl;
    leave();
    controller().OnClickPlayLevel();
    EXPECT_FALSE(flown);
    const platform::Transform& start = run().currentTrackControl->GetTrackStartingPosition()->transform();
    StepSeconds(0.5f);
    EXPECT_TRUE(ship().movementDisabled);
    // It settles to its hover height but goes nowhere.
    EXPECT_FLOAT_EQ(ship().transform().position().x, start.position().x);
    EXPECT_FLOAT_EQ(ship().transform().position().z, start.position().z);
    StepSeconds(0.6f);
    EXPECT_FALSE(ship().movementDisabled);
  }
}

// A save that cannot be written is one error line; the run goes on to its game-over
// screen.
TEST_F(LevelRunTest, ASaveThatCannotBeWrittenIsOneErrorAndTheRunGoesOn) {
  StartRun(0);
  ReleaseAndHoldShip();
  const fs::path save = dataDir() / "save.dat";
  fs::remove(save);
  fs::create_directories(save / "blocked");
  Die();
  const auto errors = std::count_if(Log().begin(), Log().end(),
                                    [](const auto& entry) { return entry.level == LogLevel::Error; });
  EXPECT_EQ(errors, 1);
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown(menu().levelDeathUI));
}

// A level scene without a track is one error line: no ship, nothing saved, and the
// play button starts nothing.
TEST_F(LevelRunTest, ALevelWithoutATrackCannotBePlayed) {
  const ChangedContent content(GameContent(), [](const fs::path& folder) {
    std::ofstream(folder / "scenes" / "Level1.json") << R"({"objects": [{"name": "Nothing"}]})";
  });
  Start(GameStart{.content = content.Path()});
  menu().levelUIList.resize(3);
  const SaveFileContents before = SavedFile();
  PickLevel(1);
  EXPECT_TRUE(LogContains(LogLevel::Error,
                          "Level1: expected an object tagged \"Track\" with a Track component and its idlePosition and "
                          "startingPosition markers; the level cannot be played"));
  EXPECT_FALSE(run().playerControl);
  EXPECT_EQ(SavedFile().gameState, before.gameState);
  Click("Play");
  EXPECT_FALSE(Shown(menu().levelStartingUI));
  EXPECT_TRUE(Shown(menu().mainMenuUI));
}

// With the permission and an interstitial ready, a restart or replay waits for the
// interstitial to close; without either it starts at once.
TEST_F(LevelRunTest, AnInterstitialComesBeforeARestartOnlyWithThePermissionAndAReadyAdvert) {
  const ChangedContent content = InstantAdverts(GameContent());
  const auto countdownShown = [this] { return Shown(menu().levelStartingUI); };

  struct Case {
    const char* button;  // Replay after a death, Restart after the finish
    bool permission;
    bool ready;
    bool waits;
  };
  const Case cases[] = {
      {"Replay", true, true, true},  {"Replay", false, true, false}, {"Replay", true, false, false},
      {"Restart", true, true, true}, {"Restart", false, true, false},
  };
  Start(GameStart{.content = content.Path()});
  PickLevel(0);
  AdvertManager& adverts = *AdvertManager::Instance();
  Click("Play");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.permission ? " permitted" : "") + (c.ready ? " ready" : ""));
    ReleaseAndHoldShip();
    if (std::string_view(c.button) == "Restart") {
      controller().OnCompleteLevel();
    } else {
      Die();
      StepSeconds(0.5f);
      controller().panelRate->gameObject().SetActive(false);
    }
    controller().showInternal = c.permission;
    if (c.ready) {
      ASSERT_TRUE(StepUntil([&] { return adverts.interstitial && adverts.interstitial->IsLoaded(); }));
    } else {
      adverts.interstitial.reset();
    }
    // A restart or replay starts from a fresh ship.
    const platform::Ref<Vehicle> previous = run().playerControl;
    const auto restarted = [&previous] { return !previous; };
    Click(c.button);
    EXPECT_EQ(restarted(), !c.waits);
    EXPECT_TRUE(StepUntil(restarted));
    EXPECT_TRUE(countdownShown());
    if (!c.ready) adverts.ActivateAdverts();
  }
}

}  // namespace
}  // namespace velkor::testing
