// The controller's level run: countdown, flight, death, completion, restarts, pause.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::UpdateCoins(int /*num*/) {}

void VehicleController::OnLevelDeath() {}

void VehicleController::OnCompleteLevel() {}

}  // namespace velkor
