#pragma once

#include <string>
#include <string_view>

#include "core/run_state.h"
#include "input/control_hints.h"
#include "input/control_reader.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "replay/ghost_race.h"
#include "replay/run_recording.h"
#include "scoring/best_scores.h"
#include "scoring/run_hud.h"
#include "scoring/run_score.h"
#include "ship/run_events.h"
#include "ui/menu_hub.h"
#include "ui/menu_pages.h"

namespace velkor {

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class CameraController;
class MusicManager;
class NewItemUnlocked;
class PanelConfirm;
class SFXManager;
class SettingPanel;
class ShopPanel;
class UI_Effects;

// The game's hub: one per application run, on a root object of the first scene that
// survives every load, reached through `instance`. It holds the run's state and the
// roles that own the rest: the menus and level list (menuPages), the score
// (runScore), the best scores and unlocks (bestScores), the per-step HUD (runHud), the
// controls (controls) and the hints that teach them (controlHints), the run's
// recording (runRecording) and the ghost it races (ghostRace). Its own work is the
// start-up and level loading (vehicle_controller_startup.cpp), the level run
// (vehicle_controller_run.cpp) and the navigation (vehicle_controller_navigation.cpp);
// every other operation is a short call into the role that owns it, under the name the
// data, the ship and the menus use.
class VehicleController final : public platform::Component, public RunEvents, public MenuHub {
 public:
  static constexpr std::string_view TypeName = "velkor::VehicleController";

  // The one controller (the game session's); set at its creation, never cleared.
  static platform::Ref<VehicleController>& instance();

  // --- Start-up and level loading ---
  // Pause all audio once start-up has finished.
  bool muteSound = false;
  // The ship's top forward force, handed to it at every run start; full speed meter.
  float shipMaxSpeed = 500.0f;
  platform::TemplateRef playerPrefab;
  platform::Ref<PrefabCache> prefabCache;
  // The next entry into the menu shows the level-selection page.
  bool firstLoad = true;
  bool disableControlsPage = true;
  platform::Ref<platform::GameObject> controlsPageButton;
  platform::Ref<platform::GameObject> morePageButton;
  platform::Ref<platform::Text> currentLevelSelectedText;
  platform::Ref<platform::Text> versionNumberText;
  // Found at creation on this object or its children.
  platform::Ref<CameraController> cameraController;
  platform::Ref<UI_Effects> uiEffects;
  platform::Ref<MusicManager> musicManager;
  platform::Ref<SFXManager> sfx;
  platform::Ref<NewItemUnlocked> itemUnlockedPopup;
  platform::Ref<ShopPanel> shopPanel;
  platform::Ref<SettingPanel> settingPanel;

  // --- The level run ---
  // The run picks a new game track when it starts flying.
  bool levelFirstStarted = true;
  // Interstitial permission: set at every death and completion.
  bool showInternal = false;
  // Until the rate prompt has been shown in this application run.
  bool showrate = true;
  platform::Ref<PanelConfirm> panelRate;
  platform::Ref<platform::Text> txtNumTime;
  platform::Ref<platform::Text> txtNumCoins;
  // The level-complete screen's run time, and (named for a score) the best time.
  platform::Ref<platform::Text> txtScore;
  platform::Ref<platform::Text> txtHightScore;
  platform::Ref<platform::Text> finalScoreText;
  platform::Ref<platform::Button> btnShowVideoWin;
  platform::Ref<platform::Button> btnShowVideoGameOver;
  // The level-complete screen's way on to the next level, shown once it is unlocked.
  platform::Ref<platform::Button> btnNextLevel;
  // Test buttons, hidden at start-up.
  platform::Ref<platform::Button> btnUnlock;
  platform::Ref<platform::Button> btnHideTest;

  // --- The run and the roles ---
  RunState run;
  MenuPages menuPages;
  RunScore runScore;
  BestScores bestScores;
  RunHud runHud;
  ControlReader controls;
  ControlHints controlHints;
  RunRecording runRecording;
  GhostRace ghostRace;

  template <class V>
  void Fields(V& v) {
    v("muteSound", muteSound);
    v("shipMaxSpeed", shipMaxSpeed);
    v("playerPrefab", playerPrefab, platform::Required);
    v("prefabCache", prefabCache);
    v("disableControlsPage", disableControlsPage);
    v("controlsPageButton", controlsPageButton);
    v("morePageButton", morePageButton);
    v("currentLevelSelectedText", currentLevelSelectedText);
    v("versionNumberText", versionNumberText);
    v("itemUnlockedPopup", itemUnlockedPopup);

    menuPages.Fields(v);
    v("shopPanel", shopPanel);
    v("settingPanel", settingPanel);

    v("panelRate", panelRate);
    v("txtNumTime", txtNumTime, platform::Required);
    v("txtNumCoins", txtNumCoins, platform::Required);
    v("txtScore", txtScore, platform::Required);
    v("txtHightScore", txtHightScore, platform::Required);
    v("finalScoreText", finalScoreText, platform::Required);
    v("btnShowVideoWin", btnShowVideoWin);
    v("btnShowVideoGameOver", btnShowVideoGameOver);
    v("btnNextLevel", btnNextLevel);
    v("btnUnlock", btnUnlock);
    v("btnHideTest", btnHideTest);

    runScore.Fields(v);
    bestScores.Fields(v);
    runHud.Fields(v);
    controls.Fields(v);
    controlHints.Fields(v);
    ghostRace.Fields(v);
  }

  // Operations run as delayed calls or bound to controls by name.
  template <class M>
  void Methods(M& m) {
    m("ApplicationLoaded", &VehicleController::ApplicationLoaded);
    m("ResetData", &VehicleController::ResetData);

    m("OnLevelStarted", &VehicleController::OnLevelStarted);
    m("OnTenSecondsAfterLevelStarted", &VehicleController::OnTenSecondsAfterLevelStarted);
    m("UpDateTimePlay", &VehicleController::UpDateTimePlay);
    m("ShowLevelScoresAndRestartButton", &VehicleController::ShowLevelScoresAndRestartButton);
    m("Pause", &VehicleController::Pause);
    m("UnPause", &VehicleController::UnPause);
    m("OnClick_Restart", &VehicleController::OnClick_Restart);
    m("OnClickRestartInWin", &VehicleController::OnClickRestartInWin);
    m("OnLevelReturnFromGameover", &VehicleController::OnLevelReturnFromGameover);
    m("OnButtonNextLevel", &VehicleController::OnButtonNextLevel);
    m("OnButtonHomeFromPause", &VehicleController::OnButtonHomeFromPause);
    m("OnButtonMapFromPause", &VehicleController::OnButtonMapFromPause);

    m("OnButtonHome", &VehicleController::OnButtonHome);
    m("OnButtonMap", &VehicleController::OnButtonMap);
    m("OnButtonShop", &VehicleController::OnButtonShop);
    m("OnButtonSetting", &VehicleController::OnButtonSetting);
    m("OnButtonSettingInGame", &VehicleController::OnButtonSettingInGame);
    m("OnButtonTest", &VehicleController::OnButtonTest);

    m("MultiplyScore", &VehicleController::MultiplyScore);
    m("ReturnScoreBackgroundToNormal", &VehicleController::ReturnScoreBackgroundToNormal);
    m("SpeedIncreasedTextFlash", &VehicleController::SpeedIncreasedTextFlash);
    m("StopSpeedIncreaseTextFlash", &VehicleController::StopSpeedIncreaseTextFlash);
    m("ChangeNewScoreAlphaToZero", &VehicleController::ChangeNewScoreAlphaToZero);
    m("ResetNewScoreColorAlphaToOne", &VehicleController::ResetNewScoreColorAlphaToOne);

    m("OnToggle_PCControl", &VehicleController::OnToggle_PCControl);
    m("OnToggle_TiltControl", &VehicleController::OnToggle_TiltControl);
    m("OnToggle_DpadControl", &VehicleController::OnToggle_DpadControl);
    m("OnButtonChangTypeControl", &VehicleController::OnButtonChangTypeControl);
    m("ChangeDirControl", &VehicleController::ChangeDirControl);
    m("HideGhostSplit", &VehicleController::HideGhostSplit);

    m("ShowPage", &VehicleController::ShowPage);
    m("OnClickPlayLevel", &VehicleController::OnClickPlayLevel);
    // Rebuilds the level list with the level id whose entry shows the new-level badge.
    m("CreateLevelSelectionMenu2", &VehicleController::CreateLevelSelectionMenu2);
  }

  // Engine entry points: creation (start-up), enabled and disabled (the scene-loaded
  // handler), every frame (the controls' reading), every physics step (the HUD).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { controls.Read(run.state); }
  void FixedUpdate() override;

  // --- Start-up and level loading ---
  void ResetData();
  void LoadScene(const std::string& sceneToLoadName, int levelID);
  // A level picked outside the level list (the command line), as its list entry picks
  // it: the active level, the main page, the scene loaded behind it and its sky.
  void PickLevel(int level);

  // --- The level run ---
  void UpDateTimePlay();
  void UpdateCoins(int num) override;
  void Pause();
  void UnPause();
  void OnLevelDeath() override;
  void OnCompleteLevel() override;
  void OnClick_Restart();
  void OnClickRestartInWin();
  void OnLevelReturnFromGameover();
  // The level-complete screen's Next: the next level, picked as the level list picks
  // it, behind the main page.
  void OnButtonNextLevel();
  // The pause screen's ways out: the run ends as abandoned (its score is no best, the
  // coins it took stay stored, its ship goes), then the main menu or the level list,
  // as the end screens' Home and Map show them.
  void OnButtonHomeFromPause();
  void OnButtonMapFromPause();

  // --- Navigation ---
  void OnButtonHome();
  void OnButtonMap(bool showInterstitial);
  void OnButtonShop();
  void OnButtonSetting();
  void OnButtonSettingInGame();
  // The video offer that was pressed is hidden when the reward is paid.
  void OnButtonShowVideoReward(platform::GameObject* btnShowVideo);
  void OnButtonTest();

  // --- What the ship reads and reports (RunEvents) ---
  ShipControls Controls() const override { return controls.Controls(); }
  float ShipMaxSpeed() const override { return shipMaxSpeed; }
  const PrefabCache* Prefabs() const override;
  platform::Image* GetBoostFlashImage() const override { return runScore.GetBoostFlashImage(); }
  platform::Image* GetBoostBar() const { return runScore.GetBoostBar(); }
  void Score(int score) override { runScore.Score(score); }
  void SpeedIncreased() override { runScore.SpeedIncreased(); }
  void SpeedDecreased() override { runScore.SpeedDecreased(); }
  void PlayBoostCameraEffect(bool play) override { runScore.PlayBoostCameraEffect(play); }
  void CanRoll(bool canRoll) override { controls.CanRoll(canRoll); }
  void OnSetDirectionControl(float timeUse) override { controls.OnSetDirectionControl(timeUse); }
  void PassedCheckpoint() override;
  void CrossedFinish() override { runRecording.CrossedFinish(); }
  void ShipStepped() override;

  // --- HUD ---
  void ChangeNewScoreAlphaToZero() { runHud.ChangeNewScoreAlphaToZero(); }
  void ResetNewScoreColorAlphaToOne() { runScore.ResetNewScoreOpacity(); }

  // --- Input ---
  void OnToggle_PCControl() { ChangeInputScheme(InputScheme::PC); }
  void OnToggle_TiltControl() { ChangeInputScheme(InputScheme::MobileTilt); }
  void OnToggle_DpadControl() { ChangeInputScheme(InputScheme::MobileDpad); }
  void OnButtonChangTypeControl() {
    controls.OnButtonChangTypeControl();
    ControlsChanged();
  }

  // --- Menu pages and level selection (MenuHub) ---
  void ShowPage(const std::string& pageName) override { menuPages.ShowPage(pageName); }
  void ShowSelectedLevel(LEVEL* selectedLevel) override;
  void SetControlType(ControlType type) override {
    controls.controlType = type;
    ControlsChanged();
  }
  void OnClickPlayLevel();

 private:
  // --- Start-up and level loading ---
  // The names the code shares with its scene are all in it (the pages and the pad's
  // buttons); throws DataError naming the scene's file when one is missing.
  void CheckSceneNames() const;
  void OnApplicationLoaded();
  void ApplicationLoaded();
  void OnLoadUIStart();
  // The unlock popup hidden, the version shown and the pages switched off by settings.
  void ShowMenuExtras();
  void LoadLastSavedScene();
  void OnSceneLoaded(const std::string& sceneName);
  void OnLevelLoaded(const std::string& levelName);
  void UpdateLastLoadedLevel(const std::string& levelName);
  void FindLevelTrack();
  void CreatePlayerAtIdlePositionAndDisableMovement();
  void CreatePlayerAtStartingPositionAndDisableMovement();
  // A ship from playerPrefab at the marker, movement off, handed this run; false when
  // none was made.
  bool CreatePlayerAt(const platform::GameObject& marker);
  // Destroys the current ship, then creates one at the starting marker, or at the
  // idle marker, filmed as after the level's load.
  void ReplacePlayerAtStartingPosition();
  void ReplacePlayerAtIdlePosition();
  void ChangePlayerPositionToStartingPosition();
  void ShowPlayerCameraAndDisableSceneCamera();

  // --- The level run ---
  void OnLevelStarting();
  void OnLevelStarted();
  void OnTenSecondsAfterLevelStarted();
  void ShowLevelScoresAndRestartButton();
  void OnLevelRestarting();
  void LevelReplay();
  // The game-over or level-complete screen shows: the run waits for the player, and
  // the run's own controls (the pad, the pause button) go.
  void ShowEndScreen(platform::GameObject* screen);
  void AbandonRun();

  // --- Navigation ---
  void GoHomeInGame();

  // --- Score and best scores ---
  void MultiplyScore() { runScore.MultiplyScore(); }
  void ReturnScoreBackgroundToNormal() { runScore.ReturnScoreBackgroundToNormal(); }
  void SpeedIncreasedTextFlash() { runScore.SpeedIncreasedTextFlash(); }
  void StopSpeedIncreaseTextFlash() { runScore.StopSpeedIncreaseTextFlash(); }
  void CheckNewHighScore();

  // --- Input ---
  void LoadSavedControlScheme() {
    controls.LoadSavedControlScheme();
    ControlsChanged();
  }
  void ChangeInputScheme(InputScheme scheme) {
    controls.ChangeInputScheme(scheme);
    ControlsChanged();
  }
  void ChangeDirControl() { controls.ChangeDirControl(); }
  // A run's recording marks every change of the controls' scheme or type.
  void ControlsChanged() { runRecording.NoteControls(controls.controlScheme, controls.controlType); }

  // --- The run's recording and its ghost ---
  RunStart StartOfRun(bool freshShip) const;
  void HideGhostSplit() { ghostRace.HideSplit(); }

  // --- Menu pages and level selection ---
  void EnterUIMenu(platform::GameObject* menuToEnter);
  void CreateLevelSelectionMenu2(int newlevel);

  // Set when the ship was just made at the starting marker, until the run starts.
  bool shipMadeAtStart_ = false;
};

}  // namespace velkor
