// The controller's input schemes, per-frame reading and steering inversion.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::Update() {}

void VehicleController::CanRoll(bool /*canRoll*/) {}

void VehicleController::OnSetDirectionControl(float /*timeUse*/) {}

}  // namespace velkor
