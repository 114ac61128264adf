#include "ship/ship_sound.h"

namespace velkor {

void ShipSound::PlayBarrelRollSFX() {}

void ShipSound::PlayDriftSFX(bool /*play*/) {}

void ShipSound::PlayTouchDownSFX() {}

}  // namespace velkor
