// The controller's score, multiplier, speed-step flash and boost camera effect.
#include "flow/vehicle_controller.h"

#include "platform/ui/image.h"

namespace velkor {

void VehicleController::Score(int /*score*/) {}

void VehicleController::ResetScore() {}

void VehicleController::MultipleScore(bool /*multiply*/, int /*multiple*/) {}

void VehicleController::MultiplyScore() {}

void VehicleController::ReturnScoreBackgroundToNormal() {}

void VehicleController::SpeedIncreased() {}

void VehicleController::SpeedDecreased() {}

void VehicleController::SpeedIncreasedTextFlash() {}

void VehicleController::StopSpeedIncreaseTextFlash() {}

void VehicleController::PlayBoostCameraEffect(bool /*play*/) {}

void VehicleController::ActivateCameraEffects(bool /*activate*/) {}

platform::Image* VehicleController::GetBoostFlashImage() const { return boostFlashImage.Get(); }

platform::Image* VehicleController::GetBoostBar() const { return boostBar.Get(); }

}  // namespace velkor
