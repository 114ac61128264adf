// The ship's contacts with the road's contents, its death and its completion.
#include "ship/vehicle.h"

#include "audio/sfx_manager.h"
#include "core/definitions.h"
#include "maps/object_pool_extensions.h"
#include "maps/obstacle_base.h"
#include "maps/prefab_cache.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "ship/camera_controller.h"
#include "ship/ship_sound.h"

namespace velkor {
namespace {

constexpr int kCheckpointScore = 2;
// Checkpoints closer together than this reward only the first of them.
constexpr float kCheckpointCooldown = 5.0f;
constexpr float kCompleteDelay = 3.0f;
// How long a speed-up item's speed step lasts.
constexpr float kSpeedUpDuration = 5.0f;

bool OnLayer(const platform::GameObject& object, LayerDefine layer) {
  return object.layer() == static_cast<int>(layer);
}

}  // namespace

// The checks are independent and run in this order; one volume may match several.
void Vehicle::OnTriggerEnter(platform::Collider& other) {
  const platform::GameObject& entered = other.gameObject();
  if (entered.CompareTag(Tags::TrackCheckpoint)) {
    if (gameController) gameController->PassedCheckpoint();
    if (scoreResetTimer <= 0.0f) {
      if (gameController) gameController->Score(kCheckpointScore);
      IncreaseSpeed();
    }
    scoreResetTimer = kCheckpointCooldown;
  }
  if (OnLayer(entered, LayerDefine::Target)) {
    if (gameController) gameController->CrossedFinish();
    playerWin = true;
    if (cameraController && cameraController->parWin) cameraController->parWin->Play();
    Invoke("Complete", kCompleteDelay);
  }
  if (OnLayer(entered, LayerDefine::Obstacle)) {
    if (soundManager) soundManager->PlaySound(obsDeadClip);
    gameObject().SetActive(false);
    SetDead();
    PlayDeathExplosion();
  }
  if (OnLayer(entered, LayerDefine::Coin)) {
    if (soundManager) soundManager->PlaySound(coinsClip);
    if (gameController) gameController->UpdateCoins(1);
  }
  if (OnLayer(entered, LayerDefine::Obs_ChangeDirectionControl)) {
    if (soundManager) soundManager->PlaySound(obsChangDirClip);
    const ObstacleBase* changer = entered.GetComponent<ObstacleBase>();
    if (gameController && changer != nullptr) gameController->OnSetDirectionControl(changer->TimeUse());
  }
  if (OnLayer(entered, LayerDefine::Item)) {
    if (soundManager) soundManager->PlaySound(itemSpeedClip);
    IncreaseSpeed();
    Invoke("DecreaseSpped", kSpeedUpDuration);
  }
}

void Vehicle::SetDead() {
  if (!disableDying && !playerDead) {
    playerDead = true;
    if (shipSound && shipSound->engineHumAudio) shipSound->engineHumAudio->Stop();
    if (gameController) gameController->OnLevelDeath();
  }
  horizontalInput = 0.0f;
  if (cameraController) cameraController->StopFollowingTarget();
}

void Vehicle::Complete() {
  if (gameController) gameController->OnCompleteLevel();
}

bool Vehicle::checkWinOrDead() const { return playerWin || playerDead; }

void Vehicle::ExplodeAfterFall() {
  PlayDeathExplosion();
  hoverRotObject->SetActive(false);
}

// The first death of this ship takes the explosion from the pool; a later one moves
// it to the ship and plays it again.
void Vehicle::PlayDeathExplosion() {
  const platform::Vector3 at = transform().position();
  if (parDie) {
    parDie->transform().SetPosition(at);
    parDie->Play();
    return;
  }
  const PrefabCache* prefabs = gameController ? gameController->Prefabs() : nullptr;
  if (prefabs != nullptr) parDie = ObjectPoolExtensions::Spawn<platform::ParticleSystem>(prefabs->parShip, at);
}

}  // namespace velkor
