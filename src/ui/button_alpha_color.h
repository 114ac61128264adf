#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_message_target.h"

namespace velkor {

// Makes a button's image opaque while it is pressed; released it is faint (0.4) or,
// with `returnToZeroAlpha`, invisible. The pointer events are bound to
// OnPointerDown and OnPointerUp in data.
class ButtonAlphaColor : public platform::Component, public platform::UiMessageTarget {
 public:
  static constexpr std::string_view TypeName = "velkor::ButtonAlphaColor";

  bool returnToZeroAlpha = false;

  template <class V>
  void Fields(V& v) {
    v("returnToZeroAlpha", returnToZeroAlpha);
  }

  // Finds the image and starts in the released look.
  void Awake() override;
  void OnDisable() override;
  void OnPointerDown();
  void OnPointerUp();

  bool ReceiveUiMessage(std::string_view method) override;

 private:
  void ChangeButtonAlpha(float alpha);

  platform::Ref<platform::Image> buttonImage;
};

}  // namespace velkor
