/*
 * Tracks presses and selection and derives one tint from them, where disabled outranks pressed and
 * pressed outranks selected.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"

namespace velkor::platform {

Color Selectable::CurrentTint() const {
  if (!interactable) return disabledColor;
  if (isPressed()) return pressedColor;
  if (selected_) return selectedColor;
  return normalColor;
}

void Selectable::ApplyTint() const {
  if (Graphic* graphic = targetGraphic.Get(); graphic != nullptr) graphic->tint = CurrentTint();
}

void Selectable::HandlePointerDown(const PointerEventData& /*event*/) {
  if (IsInteractable()) ++pressCount_;
}

void Selectable::HandlePointerUp(const PointerEventData& /*event*/) {
  // A release can arrive without a counted press, after a press while not interactable or after
  // OnDisable cleared the count.
  if (pressCount_ > 0) --pressCount_;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  selected_ = false;
}

}  // namespace velkor::platform
