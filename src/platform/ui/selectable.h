#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace velkor::platform {

// Base of the widgets a player operates (buttons, toggles, sliders): the interactable
// flag, the pressed and selected state, and the tint they give their target graphic.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.85f, 0.92f, 1.0f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The widget and everything on it are drawn at this size about its centre while
  // pressed (0.95 gives the arcade push); pointers keep hitting its full rectangle.
  float pressedScale = 1.0f;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressCount_ > 0; }
  bool isSelected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

  // The tint for the current state: disabled, pressed, selected or normal.
  Color CurrentTint() const;
  // Gives the target graphic the current tint.
  void ApplyTint() const;

  // Enter or the gamepad's confirm button while selected.
  virtual void Submit() {}
  // Left (−1) or right (+1) while selected; false when the widget has no use for it.
  virtual bool Adjust(int /*direction*/) { return false; }

  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  // Without an authored target graphic, the widget tints the graphic on its object.
  void Awake() override;
  void OnDisable() override;

 protected:
  Selectable() = default;

  template <class V>
  void SelectableFields(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
  }

 private:
  int pressCount_ = 0;
  bool selected_ = false;
};

}  // namespace velkor::platform
