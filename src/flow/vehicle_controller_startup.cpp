// The controller's start-up, reset of progress, level loading and ship placement.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::Awake() {}

void VehicleController::OnEnable() {}

void VehicleController::OnDisable() {}

}  // namespace velkor
