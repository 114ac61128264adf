#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace velkor {

namespace platform {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Toggle;
}  // namespace platform

class CameraController;
class LEVEL;
class MusicManager;
class NewItemUnlocked;
class PanelConfirm;
class PrefabCache;
class SFXManager;
class SettingPanel;
class ShopPanel;
class Track;
class UI_Effects;
class Vehicle;

// The game's hub: one per application run, on a root object of the first scene that
// survives every load, reached through `instance`. Its operations are defined by role
// beside the subsystems they serve:
//   flow/vehicle_controller_startup.cpp      creation, reset, level loading, ship placement
//   flow/vehicle_controller_run.cpp          countdown, flight, death, completion, restarts, pause
//   flow/vehicle_controller_navigation.cpp   home, map, shop, settings, video rewards
//   scoring/vehicle_controller_score.cpp     score, multiplier, speed-step flash, boost effect
//   scoring/vehicle_controller_high_score.cpp  best scores, unlocks
//   scoring/vehicle_controller_hud.cpp       the per-step HUD
//   input/vehicle_controller_input.cpp       schemes, per-frame reading, inversion
//   ui/vehicle_controller_menu.cpp           UI groups, pages, level list
class VehicleController final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::VehicleController";

  // The one controller; set at its creation, never cleared.
  static inline platform::Ref<VehicleController> instance;

  // --- Start-up and level loading ---
  State state = State::MainMenu;
  // Level whose scene is loaded or being loaded.
  int currentLevel = 0;
  // Pause all audio once start-up has finished.
  bool muteSound = false;
  // The ship's top forward force, handed to it at every run start; full speed meter.
  float shipMaxSpeed = 500.0f;
  platform::TemplateRef playerPrefab;
  platform::Ref<Vehicle> playerControl;
  platform::Ref<Track> currentTrackControl;
  platform::Ref<PrefabCache> prefabCache;
  // While set, the HUD step pulses the loading text.
  bool showLoadingImage = true;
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

  // --- UI groups and menu pages ---
  platform::Ref<platform::GameObject> mainMenuUI;
  platform::Ref<platform::GameObject> levelStartedUI;
  platform::Ref<platform::GameObject> levelDeathUI;
  platform::Ref<platform::GameObject> levelStartingUI;
  platform::Ref<platform::GameObject> pausedUI;
  platform::Ref<platform::GameObject> CompleteUI;
  platform::Ref<platform::GameObject> pagesParent;
  // The direct children of pagesParent; the first is the main page.
  std::vector<platform::Ref<platform::GameObject>> allPages;
  platform::Ref<platform::GameObject> returnButtonObject;
  platform::Ref<platform::Text> currentPageNameText;
  // The menu's badge announcing a newly unlocked level.
  platform::Ref<platform::GameObject> newLevelNotification;
  platform::TemplateRef levelListingPrefab;
  platform::Ref<platform::GameObject> levelListTransform;
  // The built level-list entries; index = level id.
  std::vector<platform::Ref<LEVEL>> levelUIList;
  // Authored entries set to the unselected size before an entry is enlarged.
  std::vector<platform::Ref<LEVEL>> levelList;
  // Map icon sprite per level id.
  std::vector<std::string> mapIcon;
  static inline const platform::Vector2 selectedLevelListingSize{300.0f, 300.0f};
  static inline const platform::Vector2 unSelectedLevelListingSize{280.0f, 280.0f};
  platform::Ref<ShopPanel> shopPanel;
  platform::Ref<SettingPanel> settingPanel;

  // --- The level run ---
  // Run clock, whole seconds of game time.
  int timePlay = 0;
  // The run picks a new game track when it starts flying.
  bool levelFirstStarted = true;
  // Interstitial permission: set at every death and completion.
  bool showInternal = false;
  // Until the rate prompt has been shown in this application run.
  bool showrate = true;
  platform::Ref<PanelConfirm> panelRate;
  platform::Ref<platform::Text> txtNumTime;
  platform::Ref<platform::Text> txtNumCoins;
  platform::Ref<platform::Text> txtScore;
  platform::Ref<platform::Text> txtHightScore;
  platform::Ref<platform::Text> finalScoreText;
  platform::Ref<platform::Button> btnShowVideoWin;
  platform::Ref<platform::Button> btnShowVideoGameOver;
  // Test buttons, hidden at start-up.
  platform::Ref<platform::Button> btnUnlock;
  platform::Ref<platform::Button> btnHideTest;

  // --- Score, multiplier and speed steps ---
  // Points are accepted only while set.
  bool countingScore = false;
  int currentScore = 0;
  bool scoreIsMultiplied = false;
  int currScoreMultiple = 0;
  // Seconds until the next multiplier step.
  float currScoreMultipleRate = 60.0f;
  platform::Ref<platform::Text> scoreText;
  // The award label: "+" and the last award.
  platform::Ref<platform::Text> newScoreText;
  platform::Ref<platform::Image> scoreTextBackgroundImg;
  platform::Ref<platform::Text> scoreMultipleText;
  platform::Ref<platform::Text> speedIncreaseText;
  // Speed lines while boosting.
  platform::Ref<platform::ParticleSystem> boostSpeedParticles;
  platform::Ref<platform::Image> boostFlashImage;
  platform::Ref<platform::Image> boostBar;

  // --- Best scores ---
  // The last run that ended in death beat the level's best.
  bool newHighscore = false;
  platform::Ref<platform::Text> highscoreText;
  platform::Ref<platform::Image> newHighscoreRedOutline;
  // The scene's new-best marker object.
  platform::Ref<platform::GameObject> newhighScore;

  // --- HUD ---
  platform::Ref<platform::Text> loadingText;
  platform::Ref<platform::Image> startingBlackImage;
  bool playDeathText = false;
  platform::Ref<platform::Text> deathText;
  // Growth of the death text, font-size points per second, and its sizes.
  float deathTextSmoothing = 0.8f;
  float deathTextMaxSize = 100.0f;
  float deathTextMinSize = 25.0f;
  // Music pitch applied while and after boosting.
  float boostPitch = 1.0f;
  platform::Ref<platform::Image> speedMeter;
  platform::Ref<platform::Text> speedText;
  // While set, every step fades the award label out.
  bool fadeNewScoreAlpha = false;

  // --- Input ---
  InputScheme controlScheme = InputScheme::MobileDpad;
  ControlType controlType = ControlType::ByButton;
  // The reading forces drift and roll off and steering to 0 while set.
  bool inputDisabled = false;
  // What the ship reads: steering (positive right), drift held, a roll requested in
  // this frame, extra steering of the super turn.
  float horizontalInput = 0.0f;
  bool driftInput = false;
  bool rollInput = false;
  float superTurnInput = 0.0f;
  // How fast superTurnInput moves, units per second.
  float superTurnSpeed = 5.0f;
  // Pad steering direction: +1 normal, −1 inverted.
  int dirControl = 1;
  // Game time at which the last direction changer's inversion ends.
  double dirControlUntil = 0.0;
  // A roll may be requested; the ship sets it every physics step.
  bool canRoll = false;
  platform::Ref<platform::GameObject> mobileTiltInputUI;
  platform::Ref<platform::GameObject> mobileDpadInputUI;
  platform::Ref<platform::Toggle> mobiledpadInputToggle;
  // Keyboard roll hint, shown while a roll is possible.
  platform::Ref<platform::GameObject> pcCanRollNotification;
  platform::Ref<platform::Button> btnChangeControlType;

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

    v("mainMenuUI", mainMenuUI, platform::Required);
    v("levelStartedUI", levelStartedUI, platform::Required);
    v("levelDeathUI", levelDeathUI, platform::Required);
    v("levelStartingUI", levelStartingUI, platform::Required);
    v("pausedUI", pausedUI, platform::Required);
    v("CompleteUI", CompleteUI, platform::Required);
    v("pagesParent", pagesParent);
    v("returnButtonObject", returnButtonObject);
    v("currentPageNameText", currentPageNameText);
    v("newLevelNotification", newLevelNotification);
    v("levelListingPrefab", levelListingPrefab);
    v("levelListTransform", levelListTransform);
    v("levelList", levelList);
    v("mapIcon", mapIcon);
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
    v("btnUnlock", btnUnlock);
    v("btnHideTest", btnHideTest);

    v("countingScore", countingScore);
    v("scoreText", scoreText);
    v("newScoreText", newScoreText);
    v("scoreTextBackgroundImg", scoreTextBackgroundImg);
    v("scoreMultipleText", scoreMultipleText);
    v("speedIncreaseText", speedIncreaseText);
    v("boostSpeedParticles", boostSpeedParticles);
    v("boostFlashImage", boostFlashImage);
    v("boostBar", boostBar);

    v("newHighscore", newHighscore);
    v("highscoreText", highscoreText);
    v("newHighscoreRedOutline", newHighscoreRedOutline);
    v("newhighScore", newhighScore);

    v("loadingText", loadingText);
    v("startingBlackImage", startingBlackImage);
    v("playDeathText", playDeathText);
    v("deathText", deathText);
    v("deathTextSmoothing", deathTextSmoothing);
    v("deathTextMaxSize", deathTextMaxSize);
    v("deathTextMinSize", deathTextMinSize);
    v("speedMeter", speedMeter);
    v("speedText", speedText);

    v("controlScheme", controlScheme);
    v("inputDisabled", inputDisabled);
    v("superTurnSpeed", superTurnSpeed);
    v("mobileTiltInputUI", mobileTiltInputUI);
    v("mobileDpadInputUI", mobileDpadInputUI);
    v("mobiledpadInputToggle", mobiledpadInputToggle);
    v("pcCanRollNotification", pcCanRollNotification);
    v("btnChangeControlType", btnChangeControlType);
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

    m("ShowPage", &VehicleController::ShowPage);
    m("OnClickPlayLevel", &VehicleController::OnClickPlayLevel);
    // Rebuilds the level list with the level id whose entry shows the new-level badge.
    m("CreateLevelSelectionMenu2", &VehicleController::CreateLevelSelectionMenu2);
  }

  // Engine entry points: creation (start-up), enabled and disabled (the scene-loaded
  // handler), every frame (the input reading), every physics step (the HUD).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  // --- Start-up and level loading ---
  void ResetData();
  void LoadScene(const std::string& sceneToLoadName, int levelID);
  // A level picked outside the level list (the command line), as its list entry picks
  // it: the active level, the main page, the scene loaded behind it and its sky.
  void PickLevel(int level);

  // --- The level run ---
  void UpDateTimePlay();
  void UpdateCoins(int num);
  void Pause();
  void UnPause();
  void OnLevelDeath();
  void OnCompleteLevel();
  void OnClick_Restart();
  void OnClickRestartInWin();
  void OnLevelReturnFromGameover();

  // --- Navigation ---
  void OnButtonHome();
  void OnButtonMap(bool showInterstitial);
  void OnButtonShop();
  void OnButtonSetting();
  void OnButtonSettingInGame();
  // The video offer that was pressed is hidden when the reward is paid.
  void OnButtonShowVideoReward(platform::GameObject* btnShowVideo);
  void OnButtonTest();

  // --- Score, multiplier and speed steps ---
  void Score(int score);
  void SpeedIncreased();
  void SpeedDecreased();
  void PlayBoostCameraEffect(bool play);
  platform::Image* GetBoostFlashImage() const;
  platform::Image* GetBoostBar() const;

  // --- HUD ---
  void ChangeNewScoreAlphaToZero();
  void ResetNewScoreColorAlphaToOne();

  // --- Input ---
  void OnToggle_PCControl();
  void OnToggle_TiltControl();
  void OnToggle_DpadControl();
  void OnButtonChangTypeControl();
  // The ship's report every physics step: true while airborne.
  void CanRoll(bool canRoll);
  void OnSetDirectionControl(float timeUse);

  // --- Menu pages and level selection ---
  void ShowPage(const std::string& pageName);
  void ShowSelectedLevel(LEVEL* selectedLevel);
  void OnClickPlayLevel();

 private:
  // --- Start-up and level loading ---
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
  // A ship from playerPrefab at the marker, movement off; false when none was made.
  bool CreatePlayerAt(const platform::GameObject& marker);
  // Destroys the current ship, then creates one at the starting marker.
  void ReplacePlayerAtStartingPosition();
  void ChangePlayerPositionToStartingPosition();
  void ShowPlayerCameraAndDisableSceneCamera();

  // --- The level run ---
  void OnLevelStarting();
  void OnLevelStarted();
  void OnTenSecondsAfterLevelStarted();
  void ShowLevelScoresAndRestartButton();
  void OnLevelRestarting();
  void LevelReplay();

  // --- Navigation ---
  void GoHomeInGame();

  // --- Score, multiplier and speed steps ---
  void ResetScore();
  void MultipleScore(bool multiply, int multiple);
  void MultiplyScore();
  void ReturnScoreBackgroundToNormal();
  void SpeedIncreasedTextFlash();
  void StopSpeedIncreaseTextFlash();
  void ActivateCameraEffects(bool activate);

  // --- Best scores ---
  void CheckNewHighScore();

  // --- HUD ---
  void FadeColorAlpha();

  // --- Input ---
  void LoadSavedControlScheme();
  void ChangeInputScheme(InputScheme inputScheme);
  void ShowRollInput(bool show, InputScheme scheme);
  // The control-type button's colour and label for the current type.
  void ShowControlType();
  void ChangeDirControl();

  // --- Menu pages and level selection ---
  void EnterUIMenu(platform::GameObject* menuToEnter);
  void CreateListOfAllPagesInMenu();
  bool isThisMainPage(const std::string& pageName) const;
  void CreateLevelSelectionMenu2(int newlevel);
};

}  // namespace velkor
