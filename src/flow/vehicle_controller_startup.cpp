// The controller's start-up, reset of progress, level loading, ship placement and
// the level list's pick.
#include "flow/vehicle_controller.h"
#include "flow/controller_roles.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "core/game_names.h"
#include "core/game_session.h"
#include "maps/map.h"
#include "maps/map_manager.h"
#include "maps/prefab_cache.h"
#include "maps/track.h"
#include "persistence/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scoring/ui_effects.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"
#include "shop/shop_panel.h"
#include "ui/level.h"
#include "ui/new_item_unlocked.h"

namespace velkor {
namespace {

using platform::Log;

// Serves widgets held as components, such as buttons, by switching the object that owns them; the
// overload below takes the object itself. Both skip an unset reference, so a scene may leave a
// widget out.
template <class T>
void SetShown(const platform::Ref<T>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The order matters: the component lookups come before runScore.Attach, which is handed uiEffects
// and sfx, and the Attach calls come before OnApplicationLoaded, which already loads the control
// scheme and enters the main menu.
void VehicleController::Awake() {
  CheckSceneNames();
  runHud.showLoadingImage = true;
  platform::Application::SetKeepScreenAwake(true);
  instance() = this;
  // Level scenes are loaded while the game runs, and this object has to outlive the change to hear
  // OnSceneLoaded and keep the run, menu and score state.
  platform::DontDestroyOnLoad(gameObject());
  cameraController = gameObject().GetComponentInChildren<CameraController>();
  uiEffects = GetComponent<UI_Effects>();
  musicManager = GetComponent<MusicManager>();
  sfx = gameObject().GetComponentInChildren<SFXManager>();
  // A popup already assigned wins; the search through the children only fills an empty reference.
  if (!itemUnlockedPopup) itemUnlockedPopup = gameObject().GetComponentInChildren<NewItemUnlocked>();
  runScore.Attach(*this, uiEffects.Get(), sfx.Get());
  controls.Attach(*this);
  ghostRace.Attach(*this);
  OnApplicationLoaded();
  SetShown(btnUnlock, false);
  SetShown(btnHideTest, false);
  // A binding by name cannot pass the pressed offer, so the offers are wired here.
  for (const platform::Ref<platform::Button>& offer : {btnShowVideoGameOver, btnShowVideoWin}) {
    if (!offer) continue;
    // The listener holds references, not raw pointers, and tests both when pressed, since the
    // controller or the button may be gone by then.
    offer->onClick.AddListener([controller = platform::Ref(this), offer] {
      if (controller && offer) controller->OnButtonShowVideoReward(&offer->gameObject());
    });
  }
}

// Hands out the session's own slot by reference, which is how Awake can assign to it. The slot
// belongs to the current GameSession, not to the process, and is empty until a controller's Awake
// has filled it.
platform::Ref<VehicleController>& VehicleController::instance() {
  return GameSession::Current().Get<platform::Ref<VehicleController>>();
}

// Gives nullopt while no controller is registered, so callers have to test the result before they
// use the roles.
std::optional<ControllerRoles> CurrentControllerRoles() {
  VehicleController* controller = VehicleController::instance().Get();
  if (controller == nullptr) return std::nullopt;
  return ControllerRoles{controller->run,        controller->menuPages, controller->runScore,
                         controller->bestScores, controller->runHud,    controller->controls,
                         controller->runRecording, controller->ghostRace};
}

// Builds the path of the scene's own file for the checks to use: a scene named "Main" gives
// scenes/Main.json under the content directory.
void VehicleController::CheckSceneNames() const {
  const std::string sceneFile =
      (platform::World::Current().settings().contentDir / "scenes" / (gameObject().scene()->name() + ".json")).string();
  menuPages.CheckPageNames(sceneFile);
  controls.CheckPadButtons(sceneFile);
  ControlReader::CheckShortcuts(gameObject(), sceneFile);
}

// The hints step in the Flying phase alone, so not during the countdown, a pause or an end screen.
// The last three calls depend on their order: the ghost is stepped with the count read after the
// recording's step, and its progress is shown after it has moved.
void VehicleController::FixedUpdate() {
  runHud.Step(run, runScore, shipMaxSpeed, musicManager.Get());
  if (run.phase == RunPhase::Flying) controlHints.Step(run, controls);
  runRecording.Step();
  ghostRace.Step(runRecording.steps());
  runHud.ShowGhostProgress(ghostRace.ship());
}

const PrefabCache* VehicleController::Prefabs() const { return prefabCache.Get(); }

// The listener captures a bare this, so it must not outlive the controller; OnDisable removes it
// through the same owner that is passed here.
void VehicleController::OnEnable() {
  platform::SceneManager::Get().AddSceneLoadedListener(
      *this, [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void VehicleController::OnDisable() { platform::SceneManager::Get().RemoveSceneLoadedListeners(*this); }

// The save is checked first because the level list and the control scheme are built from it.
// firstLoad has to be set before OnLoadUIStart, which reads and clears it.
void VehicleController::OnApplicationLoaded() {
  Log::Info("===========> OnApplicationLoaded");
  firstLoad = true;
  SaveData::CheckSaveAvailability();
  CreateLevelSelectionMenu2(SaveData::NewLevelNoti());
  menuPages.CreateListOfAllPagesInMenu();
  LoadSavedControlScheme();
  OnLoadUIStart();
  ShowMenuExtras();
  // At 0 s: on the next frame, once every object of the first scene has started.
  Invoke("ApplicationLoaded", 0.0f);
}

// Reached by name through Invoke, so a rename has to change the string in OnApplicationLoaded too.
// The loading image, on since Awake, goes off here.
void VehicleController::ApplicationLoaded() {
  if (AdvertManager* adverts = AdvertManager::Instance(); adverts != nullptr) adverts->ActivateAdverts();
  if (musicManager) musicManager->PlayMenuMusic(true);
  runHud.showLoadingImage = false;
  if (platform::AudioSystem* audio = platform::AudioSystem::Current(); audio != nullptr) {
    audio->SetPaused(muteSound);
  }
}

// The level list opens on top of the main menu once for each time firstLoad is set, at start-up
// and after ResetData; other calls stop at the main menu.
void VehicleController::OnLoadUIStart() {
  menuPages.HideNewLevelBadge();
  EnterUIMenu(menuPages.mainMenuUI.Get());
  if (firstLoad) {
    menuPages.ShowLevelSelectPage();
    firstLoad = false;
  }
}

// disableControlsPage can only hide the two buttons: when it is false they keep whatever state the
// scene gave them.
void VehicleController::ShowMenuExtras() {
  if (itemUnlockedPopup) itemUnlockedPopup->Hide();
  if (versionNumberText) versionNumberText->text = std::string(platform::Application::Version());
  if (disableControlsPage) {
    SetShown(controlsPageButton, false);
    SetShown(morePageButton, false);
  }
}

// Repeats the menu part of the start-up on the restored save, so Restore has to come before
// NewLevelNoti and the control scheme are read. ApplicationLoaded is not run again: the adverts
// and menu music are already going.
void VehicleController::ResetData() {
  firstLoad = true;
  SaveData::Restore();
  if (shopPanel) shopPanel->IntShop();
  CreateLevelSelectionMenu2(SaveData::NewLevelNoti());
  LoadSavedControlScheme();
  OnLoadUIStart();
  ShowMenuExtras();
}

// Does what a press on the level's own entry does. OnButtonNextLevel asks for currentLevel + 1,
// which the list need not hold; then the error is logged and the loaded level stays.
void VehicleController::PickLevel(int level) {
  LEVEL* entry = menuPages.Entry(level);
  if (entry == nullptr) {
    Log::Error(fmt::format("the level list has no entry for level {}; it cannot be picked", level));
    return;
  }
  entry->OnClick_LoadLevel();
}

void VehicleController::LoadLastSavedScene() {
  // A negative stored level counts as the first: -1 gives max(0, -1) = 0.
  const int level = std::max(0, static_cast<int>(SaveData::gameState().activeLevel));
  run.currentLevel = level;
  LoadScene(Scenes::Level(level), level);
}

void VehicleController::LoadScene(const std::string& sceneToLoadName, int levelID) {
  platform::SceneManager& scenes = platform::SceneManager::Get();
  // Asking for the level that is already active reloads nothing, so its track and ship stay as
  // they are and OnSceneLoaded is not triggered.
  if (scenes.ActiveSceneName() == sceneToLoadName) return;
  // Set before the load, because OnSceneLoaded stores run.currentLevel as the active level.
  run.currentLevel = levelID;
  scenes.LoadScene(sceneToLoadName);
}

void VehicleController::OnSceneLoaded(const std::string& sceneName) {
  Log::Info("ONSceneLoaded");
  if (sceneName.find(Scenes::LevelPrefix) == std::string::npos) return;
  OnLevelLoaded(sceneName);
  // A level that cannot be played is not stored as the active one.
  if (!run.currentTrackControl) return;
  // Once for each entry of the level list, as the game always saved it: none while the
  // list is empty.
  for (std::size_t entry = 0; entry < menuPages.levelUIList.size(); ++entry) {
    SaveData::UpdateActiveLevel(run.currentLevel);
  }
}

// Each step feeds the next: the track supplies the idle marker, the marker places the ship, and
// the camera needs the ship as its target. Without a track it stops early, and OnClickPlayLevel
// then sends the player to the level list.
void VehicleController::OnLevelLoaded(const std::string& levelName) {
  UpdateLastLoadedLevel(levelName);
  if (MapManager::Instance() && MapManager::Instance()->curMap) MapManager::Instance()->curMap->prefabs = prefabCache;
  FindLevelTrack();
  if (!run.currentTrackControl) {
    Log::Error(fmt::format("{}: expected an object tagged \"{}\" with a Track component and its idlePosition "
                           "and startingPosition markers; the level cannot be played",
                           levelName, Tags::Track));
    return;
  }
  CreatePlayerAtIdlePositionAndDisableMovement();
  // The idle ship stands behind the menu: the rig films it until a run starts.
  ShowPlayerCameraAndDisableSceneCamera();
}

void VehicleController::UpdateLastLoadedLevel(const std::string& levelName) {
  if (currentLevelSelectedText) currentLevelSelectedText->text = "SELECTED: " + levelName;
}

// A track without both markers cannot place a ship, so it counts as none.
void VehicleController::FindLevelTrack() {
  // Cleared first, so a level without a usable track does not keep the one found before it.
  run.currentTrackControl = nullptr;
  const platform::GameObject* tagged = platform::FindWithTag(Tags::Track);
  Track* track = tagged != nullptr ? tagged->GetComponent<Track>() : nullptr;
  if (track != nullptr && track->GetTrackCopterIdlePosition() && track->GetTrackStartingPosition()) {
    run.currentTrackControl = track;
  }
}

// On failure run.playerControl is left empty, which callers test instead of a stale ship. A former
// ship is only let go here, not destroyed; the Replace methods destroy it beforehand.
bool VehicleController::CreatePlayerAt(const platform::GameObject& marker) {
  run.playerControl = nullptr;
  if (!playerPrefab) return false;
  const platform::Transform& place = marker.transform();
  platform::GameObject& ship = platform::Instantiate(*playerPrefab, nullptr, place.position(), place.rotation());
  run.playerControl = ship.GetComponent<Vehicle>();
  if (!run.playerControl) {
    Log::Error(fmt::format("{}: the player template holds no Vehicle; no ship is placed", ship.name()));
    return false;
  }
  run.playerControl->SetController(this);
  // Holds the ship still until OnLevelStarted clears the flag. HasFlown also reads it: a ship with
  // movement still disabled can count as unflown and start a run without being replaced.
  run.playerControl->movementDisabled = true;
  return true;
}

// The marker is dereferenced without a test because FindLevelTrack accepts only tracks that have
// both.
void VehicleController::CreatePlayerAtIdlePositionAndDisableMovement() {
  if (run.currentTrackControl) CreatePlayerAt(*run.currentTrackControl->GetTrackCopterIdlePosition());
}

void VehicleController::CreatePlayerAtStartingPositionAndDisableMovement() {
  if (run.currentTrackControl) CreatePlayerAt(*run.currentTrackControl->GetTrackStartingPosition());
}

void VehicleController::ReplacePlayerAtStartingPosition() {
  // Destroyed at once rather than later, so the old ship is gone before the new one is made.
  if (run.playerControl) platform::DestroyImmediate(run.playerControl->gameObject());
  CreatePlayerAtStartingPositionAndDisableMovement();
  // OnLevelStarting takes this flag and clears it in one go, so it marks a single run as begun
  // with a fresh ship. PressAsRecorded relies on that mark to choose between a restart and a plain
  // Play.
  shipMadeAtStart_ = true;
}

// Aims the camera again because its targets belonged to the destroyed ship. shipMadeAtStart_ stays
// untouched: this ship waits at the idle marker.
void VehicleController::ReplacePlayerAtIdlePosition() {
  if (run.playerControl) platform::DestroyImmediate(run.playerControl->gameObject());
  CreatePlayerAtIdlePositionAndDisableMovement();
  ShowPlayerCameraAndDisableSceneCamera();
}

// Brings the idle ship of a first run over to the start; a ship just made at the starting marker
// is already there.
void VehicleController::ChangePlayerPositionToStartingPosition() {
  if (!run.playerControl || !run.currentTrackControl) return;
  const platform::Transform& start = run.currentTrackControl->GetTrackStartingPosition()->transform();
  platform::Transform& ship = run.playerControl->transform();
  ship.SetPosition(start.position());
  ship.SetRotation(start.rotation());
}

// Has to be called again after each change of ship. Without a ship the camera keeps its present
// targets.
void VehicleController::ShowPlayerCameraAndDisableSceneCamera() {
  if (!cameraController || !run.playerControl) return;
  cameraController->ShowSceneCamera(false, {}, {});
  cameraController->SetCameraTargets(&run.playerControl->transform(), &run.playerControl->transform());
}

void VehicleController::CreateLevelSelectionMenu2(int newlevel) { menuPages.CreateLevelSelectionMenu2(newlevel, this); }

// The scene comes from the saved active level, while the enlarged entry and the sky come from
// selectedLevel, so the two agree only if the save already names that level.
void VehicleController::ShowSelectedLevel(LEVEL* selectedLevel) {
  if (selectedLevel == nullptr) return;
  menuPages.ShowMainPage();
  if (sfx && sfx->menuButtonSFX) sfx->menuButtonSFX->Play();
  LoadLastSavedScene();
  menuPages.EnlargeSelectedLevel(*selectedLevel);
  if (cameraController && prefabCache) cameraController->SetSkyBox(prefabCache->GetMatSkyBox(selectedLevel->ID));
}

// Without a playable level loaded there is nothing to start: the player is sent to
// the level list to pick one.
void VehicleController::OnClickPlayLevel() {
  if (!run.currentTrackControl) {
    menuPages.ShowLevelSelectPage();
    return;
  }
  OnLevelStarting();
}

// When menuPages reports true, the controller falls back to its menu state. A false result leaves
// the phase alone, which matters to OnLevelStarting: it sets Countdown before it enters nullptr.
void VehicleController::EnterUIMenu(platform::GameObject* menuToEnter) {
  if (menuPages.EnterUIMenu(menuToEnter)) {
    run.state = State::MainMenu;
    run.phase = RunPhase::Menu;
    run.endScreenShown = false;
  }
}

}  // namespace velkor
