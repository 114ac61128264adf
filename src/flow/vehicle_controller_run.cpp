// The controller's level run: countdown, flight, death, completion, restarts, pause.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::OnLevelDeath() {}

}  // namespace velkor
