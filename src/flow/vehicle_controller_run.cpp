// The controller's level run: countdown, flight, death, completion, restarts, pause.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include <utility>

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "core/game_names.h"
#include "flow/countdown_panel.h"
#include "flow/interstitial_gate.h"
#include "flow/recorded_start.h"
#include "maps/map_manager.h"
#include "maps/prefab_cache.h"
#include "maps/track.h"
#include "persistence/save_data.h"
#include "replay/run_files.h"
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
constexpr float kGameOverScreenDelay = 0.5f;
constexpr float kFinalScoreDelay = 1.0f;
constexpr float kDeathMusicPitch = 0.4f;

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
  if (!run.currentTrackControl) return;
  if (!run.playerControl || HasFlown(*run.playerControl)) ReplacePlayerAtStartingPosition();
  if (!run.playerControl) return;
  Vehicle& ship = *run.playerControl;
  runRecording.Begin(StartOfRun(std::exchange(shipMadeAtStart_, false)));
  ghostRace.Begin(run.currentLevel, prefabCache.Get());

  run.phase = RunPhase::Countdown;
  run.endScreenShown = false;
  run.wrecked = false;
  run.timePlay = 0;
  if (cameraController && cameraController->parWin) cameraController->parWin->Stop();
  if (musicManager) {
    musicManager->PlayMenuMusic(false);
    musicManager->ChangeMusicPitch(1.0f);
  }
  LoadSavedControlScheme();
  ChangePlayerPositionToStartingPosition();
  runScore.ResetScore();
  runHud.playDeathText = false;
  EnterUIMenu(nullptr);
  if (menuPages.levelStartingUI) {
    if (auto* countdown = menuPages.levelStartingUI->GetComponent<CoundownPanel>(); countdown != nullptr) {
      countdown->Show({}, kCountdownSeconds);
    }
  }
  ShowPlayerCameraAndDisableSceneCamera();
  ship.RestartState();
  const Track& track = *run.currentTrackControl;
  ship.SetStartingSpeeds(track.shipStartingForwardForce, track.shipStartingNormalYawForce,
                         track.shipStartingSlideYawForce);
  if (cameraController) cameraController->ChangeCamera(Cameras::Start);
  Invoke("OnLevelStarted", kShipReleaseDelay);
  // A completed run leaves its multiplier chain running; the new run starts one chain
  // of its own, so only that one steps the multiplier.
  runScore.StopMultiplier();
  runScore.MultipleScore(false, 1);
  if (cameraController) {
    cameraController->TurnCameraOnOff(Cameras::RunStart, true);
    cameraController->TurnCameraOnOff(Cameras::Start, true);
  }
  controls.HideRollHint();
  runHud.StartRun();
  controlHints.StartRun(track);
  bestScores.HideNewHighScoreOutline();
  // A clock left ticking by the last run (restarted within a second of its end) stops,
  // so one tick a second counts this run's time.
  CancelInvoke("UpDateTimePlay");
  UpDateTimePlay();
  UpdateCoins(0);
}

// What the controller knows of a run as it starts; the recording adds the rest.
RunStart VehicleController::StartOfRun(bool freshShip) const {
  RunStart start;
  start.level = run.currentLevel;
  start.freshShip = freshShip;
  start.levelFirstStarted = levelFirstStarted;
  start.state = run.state;
  start.horizontalInput = controls.horizontalInput;
  start.superTurnInput = controls.superTurnInput;
  start.driftInput = controls.driftInput;
  start.rollInput = controls.rollInput;
  start.canRoll = controls.canRoll;
  start.inputDisabled = controls.inputDisabled;
  if (controls.dirControl < 0) {
    start.inversionLeft = static_cast<float>(controls.dirControlUntil - platform::Time::GameTime());
  }
  return start;
}

void PressAsRecorded(const RunStart& start) {
  VehicleController& controller = *VehicleController::instance();
  controller.run.state = start.state;
  ControlReader& controls = controller.controls;
  controls.horizontalInput = start.horizontalInput;
  controls.superTurnInput = start.superTurnInput;
  controls.driftInput = start.driftInput;
  controls.rollInput = start.rollInput;
  controls.canRoll = start.canRoll;
  controls.inputDisabled = start.inputDisabled;
  if (start.inversionLeft > 0.0f) controls.OnSetDirectionControl(start.inversionLeft);
  if (!start.freshShip) {
    controller.levelFirstStarted = start.levelFirstStarted;
    controller.OnClickPlayLevel();
  } else if (start.levelFirstStarted) {
    controller.OnLevelReturnFromGameover();
  } else {
    controller.OnClick_Restart();
  }
}

void VehicleController::PassedCheckpoint() {
  if (!runRecording.inRun()) return;
  runRecording.PassedCheckpoint();
  ghostRace.PassedCheckpoint(runRecording.file().figures.checkpoints.size() - 1, runRecording.steps());
}

void VehicleController::ShipStepped() {
  if (run.playerControl) runRecording.ShipStepped(*run.playerControl);
}

void VehicleController::OnLevelStarted() {
  if (musicManager) {
    musicManager->PlayMenuMusic(false);
    if (levelFirstStarted) musicManager->PlayGameMusic(true);
  }
  EnterUIMenu(menuPages.levelStartedUI.Get());
  bestScores.ForgetNewHighScore();
  run.state = State::InGame;
  run.phase = RunPhase::Flying;
  runScore.ActivateCameraEffects(true);
  if (run.playerControl) {
    run.playerControl->SetController(this);
    run.playerControl->cameraController = cameraController;
  }
  controls.inputDisabled = false;
  if (run.playerControl) run.playerControl->movementDisabled = false;
  runScore.StartCounting();
  if (cameraController) cameraController->ChangeCamera(Cameras::RunStart);
  if (MapManager::Instance()) MapManager::Instance()->LoadMap();
  // Named for ten seconds but called at 0 s: the start cameras hand over on the frame
  // after the release.
  Invoke("OnTenSecondsAfterLevelStarted", 0.0f);
}

void VehicleController::OnTenSecondsAfterLevelStarted() {
  if (!cameraController) return;
  cameraController->TurnCameraOnOff(Cameras::RunStart, false);
  cameraController->TurnCameraOnOff(Cameras::Start, false);
}

void VehicleController::UpDateTimePlay() {
  run.timePlay += 1;
  if (txtNumTime) txtNumTime->text = ClockText(run.timePlay);
  const Vehicle* ship = run.playerControl.Get();
  if (ship != nullptr && !ship->playerWin && !ship->playerDead) Invoke("UpDateTimePlay", 1.0f);
}

void VehicleController::UpdateCoins(int num) {
  SaveData::AddCoins(num);
  if (txtNumCoins) txtNumCoins->text = fmt::format("{}", SaveData::NumCoins());
}

void VehicleController::Pause() {
  // Once the ship is dead or the level complete, the end screen is the way on; a
  // resume would enter the HUD and hide it, leaving no way to restart.
  if (run.phase == RunPhase::Dead || run.phase == RunPhase::Completed) return;
  SetAudioPaused(true);
  EnterUIMenu(menuPages.pausedUI.Get());
  if (run.phase == RunPhase::Flying) run.phase = RunPhase::Paused;
  platform::Time::SetTimeScale(0.0f);
}

void VehicleController::UnPause() {
  if (menuPages.pausedUI) menuPages.pausedUI->SetActive(false);
  platform::Time::SetTimeScale(1.0f);
  EnterUIMenu(menuPages.levelStartedUI.Get());
  if (run.phase == RunPhase::Paused) run.phase = RunPhase::Flying;
  SetAudioPaused(false);
}

void VehicleController::OnLevelDeath() {
  runScore.StopCounting();
  run.phase = RunPhase::Dead;
  // An obstacle switches the ship off before it reports; a fall leaves it on.
  run.wrecked = run.playerControl && !run.playerControl->gameObject().activeSelf();
  if (run.playerControl) run.playerControl->movementDisabled = true;
  CheckNewHighScore();
  showInternal = true;
  platform::World::Current().realTime().After(*this, kGameOverScreenDelay, [controller = platform::Ref(this)] {
    controller->ShowEndScreen(controller->menuPages.levelDeathUI.Get());
    ShowVideoOffer(controller->btnShowVideoGameOver);
  });
  Invoke("ShowLevelScoresAndRestartButton", kFinalScoreDelay);
  runHud.playDeathText = true;
  controls.inputDisabled = true;
  runScore.ActivateCameraEffects(false);
  if (cameraController) cameraController->ChangeCamera(Cameras::Chase);
  Log::Info("set camera current = 0");
  runScore.StopMultiplier();
  CancelInvoke("OnTenSecondsAfterLevelStarted");
  if (musicManager) musicManager->ChangeMusicPitch(kDeathMusicPitch);
  SaveData::Save();
  if (showrate) {
    showrate = false;
    if (panelRate) panelRate->ShowConfirm([] { platform::Application::OpenStorePage(); }, {});
  }
}

void VehicleController::ShowLevelScoresAndRestartButton() {
  if (finalScoreText) finalScoreText->text = fmt::format("{}", runScore.currentScore);
  bestScores.ShowBestScoreColour();
}

void VehicleController::CheckNewHighScore() {
  if (!bestScores.CheckNewHighScore(run.currentLevel, runScore.currentScore)) return;
  if (LEVEL* entry = menuPages.Entry(run.currentLevel); entry != nullptr) {
    entry->SetLevelBestScore(runScore.currentScore);
  }
}

void VehicleController::OnCompleteLevel() {
  run.phase = RunPhase::Completed;
  if (const int next = bestScores.UnlockNextLevel(run.currentLevel); next >= 0) {
    menuPages.AnnounceUnlockedLevel(next);
    if (sfx && sfx->levelUnlockedSFX) sfx->levelUnlockedSFX->Play();
  }
  showInternal = true;
  ghostRace.Completed(runRecording.file().figures.finishStep);
  ShowEndScreen(menuPages.CompleteUI.Get());
  if (runRecording.recorded()) KeepCompletedRun(runRecording.file());
  ShowVideoOffer(btnShowVideoWin);
  if (btnNextLevel) btnNextLevel->gameObject().SetActive(SaveData::isLevelUnlocked(run.currentLevel + 1));
  if (txtScore) txtScore->text = ClockText(run.timePlay);
  const int bestTime = bestScores.RecordTime(run.timePlay);
  if (txtHightScore) txtHightScore->text = ClockText(bestTime);
  SaveData::Save();
}

void VehicleController::ShowEndScreen(platform::GameObject* screen) {
  if (screen != nullptr) screen->SetActive(true);
  run.endScreenShown = true;
  const RunOutcome outcome = run.phase == RunPhase::Completed ? RunOutcome::Completed
                             : run.wrecked                     ? RunOutcome::Crashed
                                                               : RunOutcome::Fell;
  runRecording.End(outcome, run.timePlay, runScore.currentScore);
  ghostRace.End();
  controls.HideOnScreenControls();
  runHud.ShowPauseButton(false);
  controlHints.Hide();
}

void VehicleController::OnButtonNextLevel() {
  OnButtonHome();
  PickLevel(run.currentLevel + 1);
}

void VehicleController::OnButtonHomeFromPause() {
  AbandonRun();
  OnButtonHome();
}

void VehicleController::OnButtonMapFromPause() {
  AbandonRun();
  GoHomeInGame();
}

// The game runs again and an idle ship stands at the level's idle marker, filmed by
// the start camera, as after the level's load; the next Play starts a fresh run.
void VehicleController::AbandonRun() {
  runScore.StopCounting();
  runScore.StopMultiplier();
  CancelInvoke("OnLevelStarted");
  CancelInvoke("UpDateTimePlay");
  CancelInvoke("OnTenSecondsAfterLevelStarted");
  if (menuPages.levelStartingUI) {
    if (auto* countdown = menuPages.levelStartingUI->GetComponent<CoundownPanel>(); countdown != nullptr) {
      countdown->Hide();
    }
  }
  controls.inputDisabled = true;
  controlHints.Hide();
  runRecording.End(RunOutcome::Unfinished, run.timePlay, runScore.currentScore);
  ghostRace.End();
  runScore.ActivateCameraEffects(false);
  platform::Time::SetTimeScale(1.0f);
  SetAudioPaused(false);
  if (musicManager) musicManager->ChangeMusicPitch(1.0f);
  ReplacePlayerAtIdlePosition();
  if (cameraController) {
    cameraController->TurnCameraOnOff(Cameras::Start, true);
    cameraController->ChangeCamera(Cameras::Start);
  }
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
