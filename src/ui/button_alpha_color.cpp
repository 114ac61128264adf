/*
 * Switches one image's opacity on pointer events, through a single setter that skips a missing
 * image.
 */
#include "ui/button_alpha_color.h"

#include "platform/scene/game_object.h"

namespace velkor {

void ButtonAlphaColor::Awake() {
  buttonImage = GetComponent<platform::Image>();
  OnPointerUp();
}

// Resets the look, so a button disabled while pressed is not still opaque when it is enabled
// again.
void ButtonAlphaColor::OnDisable() { OnPointerUp(); }

void ButtonAlphaColor::OnPointerDown() { ChangeButtonAlpha(1.0f); }

void ButtonAlphaColor::OnPointerUp() { ChangeButtonAlpha(returnToZeroAlpha ? 0.0f : 0.4f); }

void ButtonAlphaColor::ChangeButtonAlpha(float alpha) {
  if (platform::Image* image = buttonImage.Get(); image != nullptr) image->SetOpacity(alpha);
}

}  // namespace velkor
