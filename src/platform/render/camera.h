#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"

namespace velkor::platform {

// A rendering camera: the window shows the scene from the enabled camera with the
// highest depth. It looks along its object's forward axis.
class Camera final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Camera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 5000.0f;
  int depth = 0;
  Vector3 backgroundColor{0.1f, 0.12f, 0.16f};  // shown where no sky box is drawn

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("depth", depth);
    v("backgroundColor", backgroundColor);
  }

  void OnEnable() override { Enabled().Add(*this); }
  void OnDisable() override { Enabled().Remove(*this); }

  // The vertical field of view, degrees, on a picture `aspect` wide per unit of
  // height. A landscape picture shows fieldOfView. One taller than wide keeps the
  // horizontal view of the same picture turned landscape, at most that of a 16:9 one:
  // from 9:16 on, a phone held upright sees as much of the road across as a 16:9
  // screen does, the picture growing upwards and downwards instead (up to 160°).
  float VerticalFieldOfView(float aspect) const;

  // The enabled camera with the highest depth (the first enabled on ties); nullptr
  // when none is enabled.
  static Camera* Main();
  static EnabledList<Camera>& Enabled();
};

}  // namespace velkor::platform
