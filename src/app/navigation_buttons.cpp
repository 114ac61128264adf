/*
 * Forwards presses of three bound buttons to the UI router. Each is tested on its own, so several
 * in one frame act in order.
 */
#include "app/navigation_buttons.h"

#include "core/game_names.h"
#include "platform/input/input.h"
#include "platform/ui/ui_router.h"

namespace velkor {

void NavigationButtons::PollInput() {
  if (input_.GetButtonDown(VirtualButtons::Confirm)) router_.Navigate(platform::NavigationKey::Submit);
  if (input_.GetButtonDown(VirtualButtons::Back)) router_.Navigate(platform::NavigationKey::Cancel);
  if (input_.GetButtonDown(VirtualButtons::Pause)) router_.PressShortcut(VirtualButtons::Pause);
}

}  // namespace velkor
