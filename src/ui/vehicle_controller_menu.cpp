// The controller's UI groups, menu pages and level list.
#include "flow/vehicle_controller.h"

#include "platform/scene/game_object.h"

namespace velkor {

void VehicleController::EnterUIMenu(platform::GameObject* menuToEnter) {
  for (const platform::Ref<platform::GameObject>* group :
       {&mainMenuUI, &levelStartedUI, &levelDeathUI, &pausedUI, &CompleteUI}) {
    if (*group) (*group)->SetActive(false);
  }
  if (menuToEnter == nullptr) return;
  menuToEnter->SetActive(true);
  if (menuToEnter == mainMenuUI.Get()) state = State::MainMenu;
}

void VehicleController::CreateListOfAllPagesInMenu() {}

void VehicleController::ShowPage(const std::string& /*pageName*/) {}

void VehicleController::CreateLevelSelectionMenu2(int /*newlevel*/) {}

void VehicleController::OnClickPlayLevel() { OnLevelStarting(); }

}  // namespace velkor
