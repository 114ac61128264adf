#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"

namespace velkor::platform {

// A soft round patch painted onto the surfaces lying in the plane of the object's
// position and up axis: darker by `darkness` at its centre, glowing in `glow`, both
// fading out towards `radius`. Laid on the ground under a hovering object it shows
// how high the object flies. The renderer paints the first enabled one; a radius of 0
// paints nothing.
class BlobShadow final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::BlobShadow";

  float radius = 3.0f;
  float darkness = 0.5f;
  Vector3 glow{0.0f, 0.0f, 0.0f};

  template <class V>
  void Fields(V& v) {
    v("radius", radius);
    v("darkness", darkness);
    v("glow", glow);
  }

  void OnEnable() override { Enabled().Add(*this); }
  void OnDisable() override { Enabled().Remove(*this); }

  // The first enabled blob; nullptr when there is none.
  static BlobShadow* Current();
  static EnabledList<BlobShadow>& Enabled();
};

}  // namespace velkor::platform
