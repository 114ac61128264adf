// The controller's navigation: home, map, shop, settings and video rewards.
#include "flow/vehicle_controller.h"

namespace velkor {

void VehicleController::OnButtonHome() {}

void VehicleController::OnButtonMap(bool /*showInterstitial*/) {}

void VehicleController::OnButtonShop() {}

void VehicleController::OnButtonSetting() {}

void VehicleController::OnButtonSettingInGame() {}

void VehicleController::OnButtonShowVideoReward(platform::GameObject* /*btnShowVideo*/) {}

void VehicleController::OnButtonTest() {}

}  // namespace velkor
