/*
 * Forwards a click to the controller as a page name; without a controller the click does nothing.
 */
#include "ui/menu_button.h"

#include "flow/vehicle_controller.h"
#include "platform/scene/game_object.h"

namespace velkor {

void MenuButton::Awake() {
  if (!gameController) gameController = gameObject().GetComponentInParent<VehicleController>();
}

void MenuButton::OnClick() {
  if (gameController) gameController->ShowPage(pageToEnter);
}

}  // namespace velkor
