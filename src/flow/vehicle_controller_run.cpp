// The controller's level run: countdown, flight, death, completion, restarts, pause.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "flow/countdown_panel.h"
#include "flow/interstitial_gate.h"
#include "flow/track.h"
#include "maps/map_manager.h"
#include "persistence/save_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/schedule/real_time_clock.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"
#include "ui/action.h"
#include "ui/level.h"
#include "ui/panel_confirm.h"

namespace velkor {
namespace {

using platform::Log;

constexpr int kCountdownSeconds = 3;
constexpr float kShipReleaseDelay = 1.0f;
constexpr float kScoreMultiplierRate = 60.0f;
constexpr float kGameOverScreenDelay = 0.5f;
constexpr float kFinalScoreDelay = 1.0f;
constexpr float kDeathMusicPitch = 0.4f;
// All levels share the best time stored under map 0.
constexpr int kBestTimeMap = 0;
constexpr int kStartCamera = 3;
constexpr int kRunStartCamera = 4;
constexpr int kChaseCamera = 0;
// The best-score label reads red after a run that set a new best, white otherwise.
constexpr platform::Color kNewBestColor{0.93f, 0.22f, 0.2f, 1.0f};
constexpr platform::Color kBestColor{1.0f, 1.0f, 1.0f, 1.0f};

// Minutes and seconds as "{0}:{1}", without leading zeros: 59 s is 0:59, 61 s is 1:1.
std::string ClockText(int seconds) { return fmt::format("{0}:{1}", seconds / 60, seconds % 60); }

void SetAudioPaused(bool paused) {
  if (platform::AudioSystem* audio = platform::AudioSystem::Current(); audio != nullptr) audio->SetPaused(paused);
}

// A rewarded video is offered while today's videos are under the daily limit and one
// is ready.
bool VideoOffered() {
  AdvertManager* adverts = AdvertManager::Instance();
  return adverts != nullptr && SaveData::NumInDay() < adverts->GetLimitVideo() && adverts->checkHasVideo();
}

void ShowVideoOffer(const platform::Ref<platform::Button>& offer) {
  if (offer) offer->gameObject().SetActive(VideoOffered());
}

// Only the idle ship the level load stood at its marker starts a run as it is. One an
// obstacle switched off cannot fly again, and one that has flown (dead, past the
// finish and still flying, or left mid-run through the map button) would, moved back
// to the start, sweep its contacts along the way through cubes, coins and the finish.
bool HasFlown(const Vehicle& ship) {
  return !ship.gameObject().activeSelf() || ship.playerDead || ship.playerWin || !ship.movementDisabled;
}

}  // namespace

void VehicleController::OnLevelStarting() {
  if (!currentTrackControl) return;
  if (!playerControl || HasFlown(*playerControl)) ReplacePlayerAtStartingPosition();
  if (!playerControl) return;

  timePlay = 0;
  if (cameraController && cameraController->parWin) cameraController->parWin->Stop();
  if (musicManager) {
    musicManager->PlayMenuMusic(false);
    musicManager->ChangeMusicPitch(1.0f);
  }
  LoadSavedControlScheme();
  ChangePlayerPositionToStartingPosition();
  ResetScore();
  playDeathText = false;
  EnterUIMenu(nullptr);
  if (levelStartingUI) {
    if (auto* countdown = levelStartingUI->GetComponent<CoundownPanel>(); countdown != nullptr) {
      countdown->Show({}, kCountdownSeconds);
    }
  }
  ShowPlayerCameraAndDisableSceneCamera();
  playerControl->RestartState();
  playerControl->SetStartingSpeeds(currentTrackControl->shipStartingForwardForce,
                                   currentTrackControl->shipStartingNormalYawForce,
                                   currentTrackControl->shipStartingSlideYawForce);
  if (cameraController) cameraController->ChangeCamera(kStartCamera);
  Invoke("OnLevelStarted", kShipReleaseDelay);
  // A completed run leaves its multiplier chain running; the new run starts one chain
  // of its own, so only that one steps the multiplier.
  CancelInvoke("MultiplyScore");
  MultipleScore(false, 1);
  if (cameraController) {
    cameraController->TurnCameraOnOff(kRunStartCamera, true);
    cameraController->TurnCameraOnOff(kStartCamera, true);
  }
  if (pcCanRollNotification) pcCanRollNotification->SetActive(false);
  if (speedText) speedText->text = "0";
  if (newHighscoreRedOutline) newHighscoreRedOutline->gameObject().SetActive(false);
  UpDateTimePlay();
  UpdateCoins(0);
}

void VehicleController::OnLevelStarted() {
  if (musicManager) {
    musicManager->PlayMenuMusic(false);
    if (levelFirstStarted) musicManager->PlayGameMusic(true);
  }
  EnterUIMenu(levelStartedUI.Get());
  newHighscore = false;
  state = State::InGame;
  ActivateCameraEffects(true);
  if (playerControl) {
    playerControl->SetController(this);
    playerControl->cameraController = cameraController;
  }
  inputDisabled = false;
  if (playerControl) playerControl->movementDisabled = false;
  countingScore = true;
  currScoreMultipleRate = kScoreMultiplierRate;
  Invoke("MultiplyScore", currScoreMultipleRate);
  if (cameraController) cameraController->ChangeCamera(kRunStartCamera);
  if (MapManager::Instance) MapManager::Instance->LoadMap();
  Invoke("OnTenSecondsAfterLevelStarted", 0.0f);
}

void VehicleController::OnTenSecondsAfterLevelStarted() {
  if (!cameraController) return;
  cameraController->TurnCameraOnOff(kRunStartCamera, false);
  cameraController->TurnCameraOnOff(kStartCamera, false);
}

void VehicleController::UpDateTimePlay() {
  timePlay += 1;
  if (txtNumTime) txtNumTime->text = ClockText(timePlay);
  if (playerControl && !playerControl->playerWin && !playerControl->playerDead) Invoke("UpDateTimePlay", 1.0f);
}

void VehicleController::UpdateCoins(int num) {
  SaveData::AddCoins(num);
  if (txtNumCoins) txtNumCoins->text = fmt::format("{}", SaveData::NumCoins());
}

void VehicleController::Pause() {
  // Once the ship is dead or the level complete, the end screen is the way on; a
  // resume would enter the HUD and hide it, leaving no way to restart.
  if ((playerControl && playerControl->playerDead) || (CompleteUI && CompleteUI->activeSelf())) return;
  SetAudioPaused(true);
  EnterUIMenu(pausedUI.Get());
  platform::Time::SetTimeScale(0.0f);
}

void VehicleController::UnPause() {
  if (pausedUI) pausedUI->SetActive(false);
  platform::Time::SetTimeScale(1.0f);
  EnterUIMenu(levelStartedUI.Get());
  SetAudioPaused(false);
}

void VehicleController::OnLevelDeath() {
  countingScore = false;
  if (playerControl) playerControl->movementDisabled = true;
  CheckNewHighScore();
  showInternal = true;
  platform::World::Current().realTime().After(*this, kGameOverScreenDelay, [controller = platform::Ref(this)] {
    if (controller->levelDeathUI) controller->levelDeathUI->SetActive(true);
    ShowVideoOffer(controller->btnShowVideoGameOver);
  });
  Invoke("ShowLevelScoresAndRestartButton", kFinalScoreDelay);
  playDeathText = true;
  inputDisabled = true;
  ActivateCameraEffects(false);
  if (cameraController) cameraController->ChangeCamera(kChaseCamera);
  Log::Info("set camera current = 0");
  CancelInvoke("MultiplyScore");
  CancelInvoke("OnTenSecondsAfterLevelStarted");
  if (musicManager) musicManager->ChangeMusicPitch(kDeathMusicPitch);
  SaveData::Save();
  if (showrate) {
    showrate = false;
    if (panelRate) panelRate->ShowConfirm([] { platform::Application::OpenStorePage(); }, {});
  }
}

void VehicleController::ShowLevelScoresAndRestartButton() {
  if (finalScoreText) finalScoreText->text = fmt::format("{}", currentScore);
  if (highscoreText) highscoreText->color = newHighscore ? kNewBestColor : kBestColor;
}

void VehicleController::OnCompleteLevel() {
  const int levels = SaveData::savedLevels.Count();
  Log::Info(fmt::format("unlock{}   {}", currentLevel, levels));
  if (currentLevel + 1 < levels) {
    const int next = currentLevel + 1;
    Log::Info(fmt::format("unlock{}", currentLevel));
    if (newLevelNotification) newLevelNotification->SetActive(true);
    LEVEL* entry = next < static_cast<int>(levelUIList.size()) ? levelUIList[next].Get() : nullptr;
    if (entry != nullptr) entry->UnlockState(true, 0);
    SaveData::UnlockLevel(next);
    SaveData::NewLevelNoti(next);
    if (sfx && sfx->levelUnlockedSFX) sfx->levelUnlockedSFX->Play();
    if (entry != nullptr) entry->ShowNewLevelNoti();
  }
  showInternal = true;
  if (CompleteUI) CompleteUI->SetActive(true);
  ShowVideoOffer(btnShowVideoWin);
  if (txtScore) txtScore->text = ClockText(timePlay);
  const int bestTime = SaveData::getTimePlay(kBestTimeMap);
  if (timePlay < bestTime || bestTime == 0) SaveData::SetTimePlay(kBestTimeMap, timePlay);
  if (txtHightScore) txtHightScore->text = ClockText(SaveData::getTimePlay(kBestTimeMap));
  SaveData::Save();
}

void VehicleController::OnLevelRestarting() {
  levelFirstStarted = false;
  ReplacePlayerAtStartingPosition();
  OnLevelStarting();
}

void VehicleController::LevelReplay() {
  levelFirstStarted = true;
  if (musicManager) {
    musicManager->PlayGameMusic(false);
    musicManager->PlayMenuMusic(true);
  }
  ReplacePlayerAtStartingPosition();
  OnLevelStarting();
}

void VehicleController::OnClick_Restart() { OnLevelRestarting(); }

void VehicleController::OnClickRestartInWin() {
  AfterInterstitial(showInternal, [controller = platform::Ref(this)] {
    if (controller) controller->OnLevelRestarting();
  });
}

void VehicleController::OnLevelReturnFromGameover() {
  AfterInterstitial(showInternal, [controller = platform::Ref(this)] {
    if (controller) controller->LevelReplay();
  });
}

}  // namespace velkor
