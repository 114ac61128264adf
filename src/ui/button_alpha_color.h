#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace velkor {

// Makes a button's image opaque while it is pressed; released it is faint (0.4) or,
// with `returnToZeroAlpha`, invisible. The pointer events are bound to
// OnPointerDown and OnPointerUp in data.
class ButtonAlphaColor : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ButtonAlphaColor";

  bool returnToZeroAlpha = false;

  template <class V>
  void Fields(V& v) {
    v("returnToZeroAlpha", returnToZeroAlpha);
  }

  template <class M>
  void Methods(M& m) {
    m("OnPointerDown", &ButtonAlphaColor::OnPointerDown);
    m("OnPointerUp", &ButtonAlphaColor::OnPointerUp);
  }

  // Finds the image and starts in the released look.
  void Awake() override;
  void OnDisable() override;
  void OnPointerDown();
  void OnPointerUp();

 private:
  void ChangeButtonAlpha(float alpha);

  platform::Ref<platform::Image> buttonImage;
};

}  // namespace velkor
