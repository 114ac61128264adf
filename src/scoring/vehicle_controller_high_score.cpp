// The controller's best scores and level unlocks.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::CheckNewHighScore() {}

}  // namespace velkor
