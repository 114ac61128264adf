/*
 * Turns a click into a page request to the controller; one set in data wins over the ancestors'.
 */
#include "ui/menu_button.h"

#include "platform/scene/game_object.h"

namespace velkor {

void MenuButton::Awake() {
  if (!gameController) gameController = platform::InterfaceInParent<MenuHub>(gameObject());
}

void MenuButton::OnClick() {
  if (gameController) gameController->ShowPage(pageToEnter);
}

}  // namespace velkor
