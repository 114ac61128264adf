#pragma once

#include "platform/scene/component.h"
#include "platform/ui/color.h"

namespace velkor::platform {

class RectTransform;

// Something drawn in a rectangle: an image or a text. It takes pointer input when
// `raycastTarget` is set, hiding whatever lies under it.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  float opacity() const { return color.a; }
  void SetOpacity(float alpha) { color.a = alpha; }

  // The look a button gives its graphic (pressed, disabled), multiplied with `color`
  // when drawn; not authored.
  Color tint;
  Color DrawColor() const { return color * tint; }

  RectTransform* rectTransform() const;

 protected:
  template <class V>
  void GraphicFields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }
};

}  // namespace velkor::platform
