// The controller's input schemes, per-frame reading and steering inversion.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::Update() {}

void VehicleController::LoadSavedControlScheme() {}

void VehicleController::OnToggle_PCControl() {}

void VehicleController::OnToggle_TiltControl() {}

void VehicleController::OnToggle_DpadControl() {}

void VehicleController::OnButtonChangTypeControl() {}

void VehicleController::CanRoll(bool /*canRoll*/) {}

void VehicleController::OnSetDirectionControl(float /*timeUse*/) {}

void VehicleController::ChangeDirControl() {}

}  // namespace velkor
