/*
 * A pointer click takes the same path as Submit, including its interactable check.
 */
#include "platform/ui/button.h"

namespace velkor::platform {

void Button::HandlePointerClick(const PointerEventData& /*event*/) { Submit(); }

void Button::Submit() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace velkor::platform
