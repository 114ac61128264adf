#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

// Keeps the label on its object (a RectTransform and a Text) under a 3-D object as
// the main camera shows it: every LateUpdate it projects the target's position plus
// `offset` (world units) onto the canvas and puts the label's pivot there, so with a
// pivot at its top middle the name hangs below the object wherever the camera flies.
// The label hides while that point is behind the camera or no camera is enabled.
class WorldLabel final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::WorldLabel";

  platform::Ref<platform::GameObject> target;
  platform::Vector3 offset{0.0f, -3.0f, 0.0f};

  template <class V>
  void Fields(V& v) {
    v("target", target, platform::Required);
    v("offset", offset);
  }

  void LateUpdate() override;
};

}  // namespace velkor
