#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class AudioSource;
}  // namespace platform

class Vehicle;

// The ship's own sounds on its object: engine hum, drift hiss, barrel-roll whoosh
// and touch-down thump. Its sources are the ship's own: the effects volume setting
// does not reach them.
class ShipSound final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ShipSound";

  // Clip names for the barrel roll; one is chosen per roll.
  std::vector<std::string> barrelRollSFX;
  platform::Ref<platform::AudioSource> barrelRollAudio;
  platform::Ref<platform::AudioSource> touchDownAudio;
  // Plays continuously; only its volume changes.
  platform::Ref<platform::AudioSource> driftAudio;
  // Plays from the ship's creation; stopped on death.
  platform::Ref<platform::AudioSource> engineHumAudio;
  // Hum volume and pitch at 100 % speed.
  float engineMaxVol = 0.6f;
  float engineMaxPitch = 0.8f;
  // The ship on the same object.
  platform::Ref<Vehicle> playerMovement;

  template <class V>
  void Fields(V& v) {
    v("barrelRollSFX", barrelRollSFX);
    v("barrelRollAudio", barrelRollAudio);
    v("touchDownAudio", touchDownAudio);
    v("driftAudio", driftAudio);
    v("engineHumAudio", engineHumAudio);
    v("engineMaxVol", engineMaxVol);
    v("engineMaxPitch", engineMaxPitch);
  }

  // Creation: finds the ship on the same object.
  void Awake() override;
  // Every physics step while the ship may move: EngineHumSFX; while it is held
  // back, the drift hiss fades out.
  void FixedUpdate() override;

  // A roll clip chosen by the game's seeded random, played from the start.
  void PlayBarrelRollSFX();
  // Swells the hiss towards 0.5 at 0.9 per second, or fades it to 0 at 1 per second.
  void PlayDriftSFX(bool play);
  void PlayTouchDownSFX();
  // Hum volume and pitch follow the ship's speed percentage, truncated.
  void EngineHumSFX();
};

}  // namespace velkor
