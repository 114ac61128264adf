#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class VirtualCamera;

// The camera director. Every LateUpdate it updates the enabled virtual cameras, picks
// the one with the highest priority (the most recently enabled on ties) and places
// its own object (the rendering camera) there. When the choice changes it blends from
// the pose shown at that moment to the new camera over `defaultBlendTime` seconds of
// game time, easing in and out. With nothing drawing frames (headless) it chooses and
// times its blends all the same but moves no camera.
class CameraBrain final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::CameraBrain";

  float defaultBlendTime = 2.0f;

  template <class V>
  void Fields(V& v) {
    v("defaultBlendTime", defaultBlendTime);
  }

  void LateUpdate() override;

  bool IsBlending() const { return blending_; }
  // The camera being shown or blended to; nullptr before the first choice.
  VirtualCamera* activeVirtualCamera() const;

  // The enabled virtual camera the director would choose now.
  static VirtualCamera* ChooseCamera();

 private:
  void Show(Vector3 position, Quaternion rotation, float fieldOfView);

  Ref<VirtualCamera> live_;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  Vector3 fromPosition_{0.0f};
  Quaternion fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float fromFieldOfView_ = 60.0f;
};

}  // namespace velkor::platform
