#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class GameObject;

// Where a camera may be and what it looks at. With a follow target the camera keeps
// `followOffset` in the target's frame (damped by `damping` seconds); with a look-at
// target it turns towards it (damped by `lookDamping`). Without targets it stays as
// placed. The director shows the enabled one with the highest priority.
class VirtualCamera final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::VirtualCamera";

  int priority = 10;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  Vector3 followOffset{0.0f, 3.0f, -8.0f};
  float damping = 0.15f;
  float lookDamping = 0.05f;
  float fieldOfView = 60.0f;

  template <class V>
  void Fields(V& v) {
    v("priority", priority);
    v("follow", follow);
    v("lookAt", lookAt);
    v("followOffset", followOffset);
    v("damping", damping);
    v("lookDamping", lookDamping);
    v("fieldOfView", fieldOfView);
  }

  void OnEnable() override;
  void OnDisable() override { Enabled().Remove(*this); }

  // Moves the camera's object towards its framing of the targets over `seconds`.
  void UpdatePose(float seconds);

  // Every enabled virtual camera, in the order they were enabled.
  static EnabledList<VirtualCamera>& Enabled();

 private:
  bool placed_ = false;
};

}  // namespace velkor::platform
