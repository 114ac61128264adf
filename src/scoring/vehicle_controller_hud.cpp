// The controller's per-step HUD: loading pulse, cover fade, boost pitch, death text
// and speed meter.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::FixedUpdate() {}

void VehicleController::ChangeNewScoreAlphaToZero() {}

void VehicleController::ResetNewScoreColorAlphaToOne() {}

}  // namespace velkor
