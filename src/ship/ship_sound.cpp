#include "ship/ship_sound.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

// The drift hiss's full volume and how fast it swells in and fades out, per second.
constexpr float kDriftVolume = 0.5f;
constexpr float kDriftSwellRate = 0.9f;
constexpr float kDriftFadeRate = 1.0f;

}  // namespace

void ShipSound::Awake() { playerMovement = GetComponent<Vehicle>(); }

// A ship held back (countdown, death) no longer drifts, so its hiss fades out rather
// than sounding on over the screens that follow.
void ShipSound::FixedUpdate() {
  if (playerMovement && playerMovement->movementDisabled) {
    PlayDriftSFX(false);
    return;
  }
  EngineHumSFX();
}

void ShipSound::PlayBarrelRollSFX() {
  if (!barrelRollAudio || barrelRollSFX.empty()) return;
  const int index = platform::Random::Range(0, static_cast<int>(barrelRollSFX.size()));
  barrelRollAudio->SetClip(barrelRollSFX[static_cast<std::size_t>(index)]);
  barrelRollAudio->Play();
}

void ShipSound::PlayDriftSFX(bool play) {
  if (!driftAudio) return;
  const float volume = driftAudio->volume();
  const float dt = platform::Time::DeltaTime();
  if (play) {
    if (volume != kDriftVolume) {
      driftAudio->SetVolume(platform::MoveTowards(volume, kDriftVolume, kDriftSwellRate * dt));
    }
  } else if (volume != 0.0f) {
    driftAudio->SetVolume(platform::MoveTowards(volume, 0.0f, kDriftFadeRate * dt));
  }
}

void ShipSound::PlayTouchDownSFX() {
  if (touchDownAudio) touchDownAudio->Play();
}

void ShipSound::EngineHumSFX() {
  if (!playerMovement || !engineHumAudio) return;
  const float percentage = std::trunc(playerMovement->GetSpeedPercentage());
  engineHumAudio->SetVolume(engineMaxVol * percentage / 100.0f);
  engineHumAudio->SetPitch(engineMaxPitch * percentage / 100.0f);
}

}  // namespace velkor
