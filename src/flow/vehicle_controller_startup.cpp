// The controller's start-up, reset of progress, level loading and ship placement.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "flow/track.h"
#include "maps/prefab_cache.h"
#include "persistence/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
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

// Part of every level scene's name. LoadLastSavedScene appends the level number to it, so level 3
// gives "Level3", and OnSceneLoaded treats a scene as a level when its name contains this text at
// any position.
constexpr std::string_view kLevelSceneMark = "Level";

// Takes a component and switches the object that carries it; the overload below takes the object
// itself. In both, an unset reference is skipped.
template <class T>
void SetShown(const platform::Ref<T>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The component references are gathered before OnApplicationLoaded because the start-up steps it
// runs already use them; ShowMenuExtras, for one, hides the popup found here. The loading image
// flag raised first stays up until ApplicationLoaded clears it.
void VehicleController::Awake() {
  showLoadingImage = true;
  platform::Application::SetKeepScreenAwake(true);
  instance = this;
  // The controller outlives scene changes, while the track does not carry over: OnLevelLoaded
  // looks it up again and creates a ship for each level scene.
  platform::DontDestroyOnLoad(gameObject());
  cameraController = gameObject().GetComponentInChildren<CameraController>();
  uiEffects = GetComponent<UI_Effects>();
  musicManager = GetComponent<MusicManager>();
  sfx = gameObject().GetComponentInChildren<SFXManager>();
  if (!itemUnlockedPopup) itemUnlockedPopup = gameObject().GetComponentInChildren<NewItemUnlocked>();
  OnApplicationLoaded();
  SetShown(btnUnlock, false);
  SetShown(btnHideTest, false);
  // A binding by name cannot pass the pressed offer, so the offers are wired here.
  for (const platform::Ref<platform::Button>& offer : {btnShowVideoGameOver, btnShowVideoWin}) {
    if (!offer) continue;
    // The list looped over is a temporary, so the listener keeps its own copies of both references
    // and tests them at the press, when either object may be gone.
    offer->onClick.AddListener([controller = platform::Ref(this), offer] {
      if (controller && offer) controller->OnButtonShowVideoReward(&offer->gameObject());
    });
  }
}

// The listener is registered with the controller as its owner, which is how OnDisable finds it
// again. It captures a plain `this`, so that removal must stay paired with this call.
void VehicleController::OnEnable() {
  platform::SceneManager::Get().AddSceneLoadedListener(
      *this, [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void VehicleController::OnDisable() { platform::SceneManager::Get().RemoveSceneLoadedListeners(*this); }

// The save is checked first because the level list and the control scheme are built from it.
// Adverts, menu music and the end of the loading image wait for ApplicationLoaded, scheduled with
// no delay.
void VehicleController::OnApplicationLoaded() {
  Log::Info("===========> OnApplicationLoaded");
  firstLoad = true;
  SaveData::CheckSaveAvailability();
  CreateLevelSelectionMenu2(SaveData::NewLevelNoti());
  CreateListOfAllPagesInMenu();
  LoadSavedControlScheme();
  OnLoadUIStart();
  ShowMenuExtras();
  Invoke("ApplicationLoaded", 0.0f);
}

void VehicleController::ApplicationLoaded() {
  if (AdvertManager* adverts = AdvertManager::Instance(); adverts != nullptr) adverts->ActivateAdverts();
  if (musicManager) musicManager->PlayMenuMusic(true);
  showLoadingImage = false;
  if (platform::AudioSystem* audio = platform::AudioSystem::Current(); audio != nullptr) {
    audio->SetPaused(muteSound);
  }
}

// OnApplicationLoaded and ResetData raise firstLoad before calling, so both land on the level
// selection page. The flag is used up here: a call without it enters the main menu but picks no
// page.
void VehicleController::OnLoadUIStart() {
  SetShown(newLevelNotification, false);
  EnterUIMenu(mainMenuUI.Get());
  if (firstLoad) {
    ShowPage("PAGE_LEVELSELECT");
    firstLoad = false;
  }
}

void VehicleController::ShowMenuExtras() {
  if (itemUnlockedPopup) itemUnlockedPopup->Hide();
  if (versionNumberText) versionNumberText->text = std::string(platform::Application::Version());
  if (disableControlsPage) {
    SetShown(controlsPageButton, false);
    SetShown(morePageButton, false);
  }
}

// Progress is restored first so that the shop, the level list and the control scheme are rebuilt
// from the reset data. The loaded track, the ship and currentLevel are left alone.
void VehicleController::ResetData() {
  firstLoad = true;
  SaveData::Restore();
  if (shopPanel) shopPanel->IntShop();
  CreateLevelSelectionMenu2(SaveData::NewLevelNoti());
  LoadSavedControlScheme();
  OnLoadUIStart();
  ShowMenuExtras();
}

// Valid levels run from 0 to the list size less one: with 10 entries, 9 is accepted while 10 and
// -1 are logged and dropped. Loading goes through the entry's own click handler.
void VehicleController::PickLevel(int level) {
  LEVEL* entry = level >= 0 && level < static_cast<int>(levelUIList.size()) ? levelUIList[level].Get() : nullptr;
  if (entry == nullptr) {
    Log::Error(fmt::format("the level list has no entry for level {}; it cannot be picked", level));
    return;
  }
  entry->OnClick_LoadLevel();
}

void VehicleController::LoadLastSavedScene() {
  // A negative stored level falls back to 0, so -1 loads "Level0".
  const int level = std::max(0, static_cast<int>(SaveData::gameState.activeLevel));
  // Set here as well because LoadScene returns before setting it when that scene is already
  // active.
  currentLevel = level;
  LoadScene(fmt::format("{}{}", kLevelSceneMark, level), level);
}

void VehicleController::LoadScene(const std::string& sceneToLoadName, int levelID) {
  platform::SceneManager& scenes = platform::SceneManager::Get();
  // A scene already active is not loaded again, so its track and ship stay as they are.
  if (scenes.ActiveSceneName() == sceneToLoadName) return;
  // Must precede the load: OnSceneLoaded stores currentLevel as the active level.
  currentLevel = levelID;
  scenes.LoadScene(sceneToLoadName);
}

void VehicleController::OnSceneLoaded(const std::string& sceneName) {
  Log::Info("ONSceneLoaded");
  if (sceneName.find(kLevelSceneMark) == std::string::npos) return;
  OnLevelLoaded(sceneName);
  // A level that cannot be played is not stored as the active one.
  if (!currentTrackControl) return;
  for (std::size_t entry = 0; entry < levelUIList.size(); ++entry) SaveData::UpdateActiveLevel(currentLevel);
}

// The order matters: the ship is placed at a marker of the track, and the camera needs the ship as
// its target.
void VehicleController::OnLevelLoaded(const std::string& levelName) {
  UpdateLastLoadedLevel(levelName);
  FindLevelTrack();
  if (!currentTrackControl) {
    Log::Error(fmt::format("{}: expected an object tagged \"{}\" with a Track component and its idlePosition "
                           "and startingPosition markers; the level cannot be played",
                           levelName, Tags::Track));
    // With currentTrackControl null, OnLevelStarting returns at once, so no run can begin in this
    // scene.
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
  // Cleared first so that a failed search cannot leave the previous level's track in use.
  currentTrackControl = nullptr;
  const platform::GameObject* tagged = platform::FindWithTag(Tags::Track);
  Track* track = tagged != nullptr ? tagged->GetComponent<Track>() : nullptr;
  if (track != nullptr && track->GetTrackCopterIdlePosition() && track->GetTrackStartingPosition()) {
    currentTrackControl = track;
  }
}

// Returns true only when a ship with a Vehicle stands at the marker; otherwise playerControl is
// null. It forgets an earlier ship without destroying it, which is why
// ReplacePlayerAtStartingPosition does that beforehand.
bool VehicleController::CreatePlayerAt(const platform::GameObject& marker) {
  playerControl = nullptr;
  if (!playerPrefab) return false;
  const platform::Transform& place = marker.transform();
  platform::GameObject& ship = platform::Instantiate(*playerPrefab, nullptr, place.position(), place.rotation());
  playerControl = ship.GetComponent<Vehicle>();
  if (!playerControl) {
    Log::Error(fmt::format("{}: the player template holds no Vehicle; no ship is placed", ship.name()));
    return false;
  }
  // Marks the ship as not yet flown: HasFlown reads this flag, and OnLevelStarted clears it to
  // release the ship.
  playerControl->movementDisabled = true;
  return true;
}

void VehicleController::CreatePlayerAtIdlePositionAndDisableMovement() {
  // The marker is dereferenced unchecked because FindLevelTrack accepts only a track that has both
  // markers.
  if (currentTrackControl) CreatePlayerAt(*currentTrackControl->GetTrackCopterIdlePosition());
}

void VehicleController::CreatePlayerAtStartingPositionAndDisableMovement() {
  if (currentTrackControl) CreatePlayerAt(*currentTrackControl->GetTrackStartingPosition());
}

void VehicleController::ReplacePlayerAtStartingPosition() {
  // Destroyed at once rather than later, so the old ship is gone before the new one appears at the
  // start.
  if (playerControl) platform::DestroyImmediate(playerControl->gameObject());
  CreatePlayerAtStartingPositionAndDisableMovement();
}

// Only position and rotation change. OnLevelStarting relies on this to bring an unflown ship from
// the idle marker to the start; a ship just replaced is already there.
void VehicleController::ChangePlayerPositionToStartingPosition() {
  if (!playerControl || !currentTrackControl) return;
  const platform::Transform& start = currentTrackControl->GetTrackStartingPosition()->transform();
  platform::Transform& ship = playerControl->transform();
  ship.SetPosition(start.position());
  ship.SetRotation(start.rotation());
}

// Has to run again after each new ship, since the camera targets are that ship's transform;
// OnLevelStarting does so for every run.
void VehicleController::ShowPlayerCameraAndDisableSceneCamera() {
  if (!cameraController || !playerControl) return;
  cameraController->ShowSceneCamera(false, {}, {});
  cameraController->SetCameraTargets(&playerControl->transform(), &playerControl->transform());
}

}  // namespace velkor
